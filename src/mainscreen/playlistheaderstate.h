#pragma once

#include "playlistitemmodel.h"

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
    // The glyph in the icon font, empty when none is shown.
    Q_PROPERTY(QString glyphText READ glyphText NOTIFY changed)
    Q_PROPERTY(double glyphScale READ glyphScale NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(bool buttonVisible READ buttonVisible NOTIFY changed)
    Q_PROPERTY(QString buttonCaption READ buttonCaption CONSTANT)
    // The playlist's entries: the action entries of the queue window (the button has its own
    // place), following that window's publishes.
    Q_PROPERTY(PlaylistItemModel* items READ items CONSTANT)

public:
    explicit PlaylistHeaderState(MainWidgetState& mainWidget, QObject* parent = nullptr);

    // The glyph's code point, 0 when no glyph is shown.
    int glyph() const;
    QString glyphText() const;
    double glyphScale() const;
    // The playing position over the stream glyph, two digits at least; empty otherwise.
    QString positionText() const;
    QString typeText() const;
    bool buttonVisible() const;
    QString buttonCaption() const { return QStringLiteral("Playlist"); }

    PlaylistItemModel* items() { return &m_items; }

    // Where the first card starts in the playlist: below the artwork, which takes all but 242
    // of the height under the title bar (`freeHeight`); never so low that fewer than three
    // cards fit into the list's own height.
    Q_INVOKABLE static double firstCardMargin(double freeHeight, double listHeight);

    Q_INVOKABLE void buttonTap();
    // A tap on a playlist entry plays it.
    Q_INVOKABLE void entryTap(int row);

signals:
    void changed();

private:
    bool favoritesStream() const;

    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
    PlaylistItemModel m_items;
};
