#include "playercontrols.h"

#include "applogging.h"
#include "mainnavigation.h"
#include "protocol.h"

#include <QTimer>

using Group = ChoralinkAppModel::StateGroup;

PlayerControls::PlayerControls(MainScreenContext context, MainNavigation& navigation,
                               QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model), m_navigation(navigation) {}

void PlayerControls::seek(const QString& action) {
    ChoralinkAppModel& m = m_model;
    // Dragging the position slider would otherwise flood the server with seeks.
    if (m.seekBlocked != 0) {
        return;
    }
    m.seekBlocked = 1;
    QTimer::singleShot(m_context.timings.seekLimit, this, [this] {
        m_model.seekBlocked = 0;
        m_model.notify(Group::Player);
    });
    m.notify(Group::Player);
    m.sendAction(action);
    logMainWidget(QStringLiteral("MainWidget: _onActionTap: ") + action);
}

void PlayerControls::onPlayerTap() {
    ChoralinkAppModel& m = m_model;
    logMainWidget(QStringLiteral("MainWidget onPlayerTap:"));
    if (m.playerExpanded) {
        m_navigation.backInterceptor(false);
        return;
    }
    m.playerExpanded = true;
    m.popUpRequested = false;
    m.bluetoothRequested = false;
    m.alarmRequested = false;
    m.notify(Group::Player | Group::DialogLayer);
    emit searchCleared();
    m.searchRequested = false;
    m.notify(Group::Search);
}

void PlayerControls::onPlaylistTap() {
    m_model.playlistExpanded = !m_model.playlistExpanded;
    m_model.notify(Group::Player);
}

void PlayerControls::onMixerChanged(int value) {
    ChoralinkAppModel& m = m_model;
    if (value == m.mixerValue) {
        return;
    }
    m.mixerValue = value;
    m.notify(Group::Player);
    const ChoralinkItemPtr volume = m.getVolumeItem();
    if (!volume) {
        return;
    }
    m.sendAction(volume->action + Protocol::Suffix::set + QString::number(value));
    logMainWidget(QStringLiteral("MainWidget: onMixerChanged: ") + QString::number(value) +
                  QStringLiteral(" : volume: ") + QString::number(volume->pos));
}

void PlayerControls::onRockerChanged(bool up) {
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    if (volume) {
        m_model.sendAction(volume->action +
                           (up ? Protocol::Suffix::plus : Protocol::Suffix::minus));
    }
    logMainWidget(QStringLiteral("MainWidget: _onRockerChanged: ") + boolText(up));
}

void PlayerControls::onMixerIconTap(bool mute) {
    if (!mute) {
        emit groupVolumeRequested();
        return;
    }
    if (const ChoralinkItemPtr item = m_model.getMuteItem()) {
        m_model.sendAction(item->action);
    }
}
