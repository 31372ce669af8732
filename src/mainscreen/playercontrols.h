#pragma once

#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MainNavigation;

// The player's controls as the main screen handles them: the seek limit, the expanded player
// and playlist, and the volume (slider, rocker, mute).
class PlayerControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns the player controls.")

public:
    PlayerControls(MainScreenContext context, MainNavigation& navigation,
                   QObject* parent = nullptr);

    // A seek command: at most one leaves the client per seek limit; the others are dropped.
    void seek(const QString& action);
    // The player panel's header: expands the player, or collapses it like the back button.
    Q_INVOKABLE void onPlayerTap();
    Q_INVOKABLE void onPlaylistTap();
    // The mixer's slider and rocker.
    Q_INVOKABLE void onMixerChanged(int value);
    Q_INVOKABLE void onRockerChanged(bool up);
    // The mixer's icon: with `mute` the mute entry is sent; otherwise the group volume opens.
    Q_INVOKABLE void onMixerIconTap(bool mute);

signals:
    // The group volume dialog is asked for.
    void groupVolumeRequested();
    // The search is left when the player expands.
    void searchCleared();

private:
    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    MainNavigation& m_navigation;
};
