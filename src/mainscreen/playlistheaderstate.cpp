#include "playlistheaderstate.h"

#include "choralinkappmodel.h"
#include "mainwidgetstate.h"
#include "protocol.h"

PlaylistHeaderState::PlaylistHeaderState(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {
    connect(&m_model, &ChoralinkAppModel::stateChanged, this, &PlaylistHeaderState::changed);
    connect(&mainWidget, &MainWidgetState::changed, this, &PlaylistHeaderState::changed);
}

bool PlaylistHeaderState::favoritesStream() const {
    const ChoralinkItemList actions = m_model.getPlaylistActions();
    if (actions.isEmpty()) {
        return false;
    }
    const QString& action = actions.constFirst()->action;
    return action.startsWith(Protocol::Marker::favorites) &&
           action.contains(Protocol::Marker::streamEntry);
}

int PlaylistHeaderState::glyph() const {
    if (!favoritesStream()) {
        return 0;
    }
    const QString& action = m_model.getPlaylistActions().constFirst()->action;
    return action.contains(Protocol::Marker::playlistPlay) ? playlistGlyph : streamGlyph;
}

double PlaylistHeaderState::glyphScale() const {
    return glyph() == playlistGlyph ? 0.85 : 1.0;
}

QString PlaylistHeaderState::positionText() const {
    if (glyph() != streamGlyph) {
        return {};
    }
    return QStringLiteral("%1").arg(m_model.getItemPlayingIndex(), 2, 10, QLatin1Char('0'));
}

QString PlaylistHeaderState::typeText() const {
    if (!favoritesStream()) {
        return {};
    }
    const ChoralinkItemPtr playing = m_model.getItemPlaying();
    if (!playing) {
        return {};
    }
    const QString translated = m_mainWidget.translate(playing->type);
    return translated.isEmpty() ? playing->type : translated;
}

bool PlaylistHeaderState::buttonVisible() const {
    return m_model.hasPlayListButton();
}

void PlaylistHeaderState::buttonTap() {
    if (buttonVisible()) {
        m_model.sendAction(m_model.getPlayListButton()->action);
    }
}
