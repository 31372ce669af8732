#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PlayerFooterState;

// One transport control of the player footer (shuffle, previous, play/pause, next, repeat) as
// the view shows it: what it draws, whether it takes taps, and the tap itself.
class TransportControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The player footer owns its controls.")
    Q_PROPERTY(int control READ control CONSTANT)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
    Q_PROPERTY(bool usesIconFont READ usesIconFont CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY changed)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)

public:
    TransportControl(PlayerFooterState& footer, int control, QObject* parent = nullptr);

    int control() const { return m_control; }
    QString glyph() const;
    bool usesIconFont() const;
    bool enabled() const;
    bool highlighted() const;
    QString tooltip() const;

    Q_INVOKABLE void tap();

signals:
    void changed();

private:
    PlayerFooterState& m_footer;
    int m_control;
};
