#pragma once

#include "transportcontrol.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class MainWidgetState;

// The player footer: the position row and the five transport controls. Each control has a
// flag position in the player's `enabled` and `checked` texts.
class PlayerFooterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(bool seekable READ seekable NOTIFY changed)
    Q_PROPERTY(bool positionRowVisible READ positionRowVisible NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(int position READ position NOTIFY changed)
    Q_PROPERTY(int duration READ duration NOTIFY changed)
    Q_PROPERTY(QList<int> controlOrder READ controlOrder CONSTANT)
    // The transport controls, left to right.
    Q_PROPERTY(QQmlListProperty<TransportControl> controls READ controls CONSTANT)
    Q_PROPERTY(QString line1 READ line1 NOTIFY changed)
    Q_PROPERTY(QString line2 READ line2 NOTIFY changed)
    // The player panel's line: the title and, when there is one, the second line.
    Q_PROPERTY(QString nowPlaying READ nowPlaying NOTIFY changed)
    // The favourites button: shown or not shown favourites.
    Q_PROPERTY(QString favoritesGlyph READ favoritesGlyph NOTIFY changed)

public:
    enum Control { PlayPause = 0, Next = 1, Previous = 2, Shuffle = 3, Repeat = 4 };
    Q_ENUM(Control)

    explicit PlayerFooterState(MainWidgetState& mainWidget, QObject* parent = nullptr);

    // Whole minutes, ":", and two-digit seconds: 125 gives 2:05, 3725 gives 62:05.
    static QString formatDuration(int seconds);

    bool seekable() const;
    bool positionRowVisible() const;
    QString positionText() const;
    QString durationText() const;
    int position() const;
    int duration() const;
    // Left to right: shuffle, previous, play/pause, next, repeat.
    QList<int> controlOrder() const { return {Shuffle, Previous, PlayPause, Next, Repeat}; }
    QQmlListProperty<TransportControl> controls() { return {this, &m_controls}; }
    const QList<TransportControl*>& controlList() const { return m_controls; }
    QString line1() const;
    QString line2() const;
    QString nowPlaying() const;
    QString favoritesGlyph() const;

    bool isHighlighted(int control) const;
    bool showsSecondGlyph(int control) const;
    bool isEnabled(int control) const;
    // The glyph: a code point of the icon font for shuffle and repeat, otherwise the name of a
    // plain symbol the view draws ("play", "pause", "previous", "next").
    Q_INVOKABLE QString glyph(int control) const;
    QString tooltip(int control) const;
    bool usesIconFont(int control) const;

    // A position as the time row shows it, for the knob under the finger.
    Q_INVOKABLE QString durationTextOf(double seconds) const;
    Q_INVOKABLE void tap(int control);
    Q_INVOKABLE void seek(double seconds);

signals:
    void changed();

private:
    bool flag(const QString& flags, int control) const;

    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
    QList<TransportControl*> m_controls;
};
