/*
 * Derives the row above the playlist from the queue's action entries and the playing item, and
 * keeps the card model filled. The first action entry decides whether the queue counts as a
 * favourites stream; glyph, scale, position and type all follow from that test. The texts are
 * worked out on each read, while the cards are replaced when the playlist window is published.
 * Taps on entries go through the main widget, the button's action straight to the model.
 */
#include "playlistheaderstate.h"

#include "mainwidgetstate.h"
#include <core/choralinkappmodel.h>
#include <core/protocol.h>
#include <ui/glyph.h>

#include <algorithm>

PlaylistHeaderState::PlaylistHeaderState(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {
    // The header follows the queue window and the player; a language switch re-reads the type.
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        // The cards are replaced before changed() is emitted, so a view reacting to the signal
        // finds the header and the list in step.
        if (window == Protocol::Window::playlist) {
            m_items.setPlaylist(m_model.getPlaylistActions(),
                                int(m_model.window(QString(Protocol::Window::playlist)).size()));
            emit changed();
        }
    });
    connect(&m_model, &ChoralinkAppModel::playerStateChanged, this, &PlaylistHeaderState::changed);
    connect(mainWidget.navigation(), &MainNavigation::browseChanged, this,
            &PlaylistHeaderState::changed);
}

bool PlaylistHeaderState::favoritesStream() const {
    const ChoralinkItemList actions = m_model.getPlaylistActions();
    if (actions.isEmpty()) {
        return false;
    }
    const QString action = actions.constFirst()->action();
    // The favourites marker has to open the action, while the stream marker may stand anywhere in
    // it.
    return action.startsWith(Protocol::Marker::favorites) &&
           action.contains(Protocol::Marker::streamEntry);
}

int PlaylistHeaderState::glyph() const {
    if (!favoritesStream()) {
        return 0;
    }
    // Taking the first entry without a check relies on favoritesStream() having returned false for
    // an empty list.
    const QString action = m_model.getPlaylistActions().constFirst()->action();
    return action.contains(Protocol::Marker::playlistPlay) ? Glyph::stream : Glyph::favorite;
}

QString PlaylistHeaderState::glyphText() const {
    return Glyph::glyphText(char16_t(glyph()));
}

double PlaylistHeaderState::glyphScale() const {
    return glyph() == Glyph::stream ? 0.85 : 1.0;
}

QString PlaylistHeaderState::positionText() const {
    if (glyph() != Glyph::favorite) {
        return {};
    }
    // Padded to two digits: 7 gives "07", while 123 stays "123".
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
    const QString translated = m_mainWidget.translate(playing->type());
    // A type without a translation is shown as the server sent it, not left blank.
    return translated.isEmpty() ? playing->type() : translated;
}

bool PlaylistHeaderState::buttonVisible() const {
    return m_model.hasPlayListButton();
}

void PlaylistHeaderState::buttonTap() {
    // The button's item is dereferenced below, so its presence is tested again: it may have gone
    // since the view was drawn.
    if (buttonVisible()) {
        // The queue comes as the browse list: the player and the favourites make way for it,
        // or it would load behind them.
        m_mainWidget.navigation()->showServerList();
        m_model.sendAction(m_model.getPlayListButton()->action());
    }
}

void PlaylistHeaderState::entryTap(int row) {
    if (const ChoralinkItemPtr item = m_items.itemAt(row)) {
        m_mainWidget.onActionTap(item->action());
    }
}

double PlaylistHeaderState::firstCardMargin(double freeHeight, double listHeight) {
    constexpr double controlsHeight = 242;
    constexpr double cardStep = 42; // a card and the space under it
    // With 700 free and a list of 500, the limits are 700 - 242 = 458 and 500 - 126 = 374, so the
    // card starts at 374. With 400 free it starts at 158, and with 200 free the negative result
    // becomes 0.
    return std::max(0.0, std::min(freeHeight - controlsHeight, listHeight - 3 * cardStep));
}
