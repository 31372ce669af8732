/*
 * Turns input on the player panel into action strings for the app model, or into changes of the
 * player bar. Seeks pass a time gate first, while volume and mute look up their item on each call
 * and send nothing when the model has none. Expanding the player also clears the search and
 * withdraws its request, so a search prompt that arrives late is ignored.
 */
#include "playercontrols.h"

#include "applogging.h"
#include "dialoglayerstate.h"
#include "mainnavigation.h"
#include "searchcontrol.h"
#include <core/protocol.h>
#include <player/choralinkplayerstate.h>

#include <QTimer>

PlayerControls::PlayerControls(MainScreenContext context, Pieces pieces, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model), m_pieces(pieces) {}

void PlayerControls::seek(const QString& action) {
    // Dragging the position slider would otherwise flood the server with seeks.
    if (m_seekBlocked != 0) {
        return;
    }
    // The gate closes before anything is emitted or sent, so a slot that calls seek() again from
    // the signal is turned away. The timer has this object as its context and does not fire once
    // the object is gone.
    m_seekBlocked = 1;
    QTimer::singleShot(m_context.timings.seekLimit, this, [this] {
        m_seekBlocked = 0;
        emit seekBlockedChanged();
    });
    emit seekBlockedChanged();
    m_model.sendAction(action);
    logMainWidget(QStringLiteral("MainWidget: _onActionTap: ") + action);
}

void PlayerControls::onPlayerTap() {
    logMainWidget(QStringLiteral("MainWidget onPlayerTap:"));
    if (m_pieces.playerBar.expanded()) {
        m_pieces.navigation.backInterceptor(false);
        return;
    }
    m_pieces.playerBar.setExpanded(true);
    m_pieces.dialogLayer.withdrawRequests();
    m_pieces.search.clear();
    m_pieces.search.withdrawRequest();
}

void PlayerControls::onPlaylistTap() {
    m_pieces.playerBar.togglePlaylist();
}

void PlayerControls::onMixerChanged(int value) {
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    if (!volume) {
        return;
    }
    // The new volume is appended as plain decimal digits: 35 gives the item's action, the set
    // suffix and "35".
    m_model.sendAction(volume->action() + Protocol::Suffix::set + QString::number(value));
    logMainWidget(QStringLiteral("MainWidget: onMixerChanged: ") + QString::number(value) +
                  QStringLiteral(" : volume: ") + QString::number(volume->pos));
}

void PlayerControls::onRockerChanged(bool up) {
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    if (volume) {
        m_model.sendAction(volume->action() +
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
        m_model.sendAction(item->action());
    }
}
