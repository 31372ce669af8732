#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class MainWidgetState;

// The row above the playlist while the player is expanded: a glyph telling whether the queue
// plays a favourites stream (with the playing position) or a favourites playlist, the playing
// entry's type, and the server's "Playlist" button.
class PlaylistHeaderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(int glyph READ glyph NOTIFY changed)
    Q_PROPERTY(double glyphScale READ glyphScale NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(bool buttonVisible READ buttonVisible NOTIFY changed)
    Q_PROPERTY(QString buttonCaption READ buttonCaption CONSTANT)

public:
    static constexpr int streamGlyph = 0xE807;
    static constexpr int playlistGlyph = 0xE821;

    explicit PlaylistHeaderState(MainWidgetState& mainWidget, QObject* parent = nullptr);

    // 0 when no glyph is shown.
    int glyph() const;
    double glyphScale() const;
    // The playing position over the stream glyph, two digits at least; empty otherwise.
    QString positionText() const;
    QString typeText() const;
    bool buttonVisible() const;
    QString buttonCaption() const { return QStringLiteral("Playlist"); }

    Q_INVOKABLE void buttonTap();

signals:
    void changed();

private:
    bool favoritesStream() const;

    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
};
