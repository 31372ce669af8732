#pragma once

#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkPlayerState;
class DialogLayerState;
class MainNavigation;
class SearchControl;

// The player's controls as the main screen handles them: the seek limit, the expanded player
// and playlist (shown by the player bar, which owns them), and the volume (slider, rocker,
// mute).
class PlayerControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns the player controls.")
    // 1 while a seek command is held back by the seek limit, else 0.
    Q_PROPERTY(int seekBlocked READ seekBlocked NOTIFY seekBlockedChanged)

public:
    struct Pieces {
        MainNavigation& navigation;
        DialogLayerState& dialogLayer;
        SearchControl& search;
        ChoralinkPlayerState& playerBar;
    };

    PlayerControls(MainScreenContext context, Pieces pieces, QObject* parent = nullptr);

    int seekBlocked() const { return m_seekBlocked; }

    // A seek command: at most one leaves the client per seek limit; the others are dropped.
    void seek(const QString& action);
    // The player panel's header: expands the player, or collapses it like the back button.
    void onPlayerTap();
    void onPlaylistTap();
    // The mixer's new volume (it sends no value twice) and rocker step.
    void onMixerChanged(int value);
    void onRockerChanged(bool up);
    // The mixer's icon: with `mute` the mute entry is sent; otherwise the group volume opens.
    void onMixerIconTap(bool mute);

signals:
    void seekBlockedChanged();
    // The group volume dialog is asked for.
    void groupVolumeRequested();

private:
    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    Pieces m_pieces;
    int m_seekBlocked = 0;
};
