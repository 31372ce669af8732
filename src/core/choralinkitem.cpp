/*
 * Implements the copying, player state, option parsing and diagnostic text of a server entry. The
 * option list is not stored: it is split from the choice text on each call, and the selected
 * option is looked up in that fresh list. The player state is allocated only once one is set, and
 * reads before that get a shared default.
 */
#include "choralinkitem.h"

#include <QStringList>

QString PlayerItem::toString() const {
    return QStringLiteral("PlayerItem{line_1: ") + line1 + QStringLiteral(", line_2: ") + line2 +
           QStringLiteral(", enabled: ") + enabled + QStringLiteral(", checked: ") + checked +
           QStringLiteral(", duration: ") + QString::number(duration) +
           QStringLiteral(", position: ") + QString::number(position) + QLatin1Char('}');
}

QString Pair::toString() const {
    return QStringLiteral("Pair[") + first + QStringLiteral(", ") + second + QLatin1Char(']');
}

// The player state is cloned, so changing it in the copy leaves the source alone. A field added to
// the class must be added here by hand.
ChoralinkItem::ChoralinkItem(const ChoralinkItem& other)
    : itemType(other.itemType), min(other.min), max(other.max), pos(other.pos),
      checked(other.checked), volume(other.volume), selected(other.selected),
      m_texts(other.m_texts),
      m_player(other.m_player ? std::make_unique<PlayerItem>(*other.m_player) : nullptr) {}

ChoralinkItem& ChoralinkItem::operator=(const ChoralinkItem& other) {
    if (this != &other) {
        // Copying first and then moving, which cannot throw, leaves the target unchanged if an
        // allocation fails.
        ChoralinkItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const PlayerItem& ChoralinkItem::playerItem() const {
    static const PlayerItem none;
    return m_player ? *m_player : none;
}

void ChoralinkItem::setPlayerItem(PlayerItem player) {
    // Overwriting in place keeps references from earlier playerItem() calls valid; they then show
    // the new values.
    if (m_player) {
        *m_player = std::move(player);
    } else {
        m_player = std::make_unique<PlayerItem>(std::move(player));
    }
}

std::size_t ChoralinkItem::heapBytes() const {
    return m_texts.heapBytes() + (m_player ? sizeof(PlayerItem) : 0);
}

QStringList ChoralinkItem::choices() const {
    // Every option is followed by ";", so the text after the last one is not an option.
    QStringList options = choice().split(QLatin1Char(';'));
    // split() returns at least one part even for an empty text, so there is something to remove.
    // "A;B;" splits into A, B and an empty part, leaving two options.
    options.removeLast();
    return options;
}

QString ChoralinkItem::selectedChoice() const {
    const QStringList options = choices();
    // With "A;B;", 1 gives B and 2 gives the empty text.
    if (selected < 0 || selected >= options.size()) {
        return {};
    }
    return options.at(selected);
}

// Numeric fields, type, typeImage and the player state are not printed, so entries differing only
// there look alike.
QString ChoralinkItem::toString() const {
    // The separator before url, action, icon and scrollId has no blank: logs and tools that
    // read these lines expect the form exactly as it has always been printed.
    QString s;
    s.reserve(256);
    s += QStringLiteral("ChoralinkItem{window: , opcode: , itemCount: ,url: ") + url();
    s += QStringLiteral(", locale: , itemId: ") + itemId();
    s += QStringLiteral(", caption: ") + caption();
    s += QStringLiteral(",action: ") + action();
    s += QStringLiteral(", image: ") + image();
    s += QStringLiteral(", state: ") + state();
    s += QStringLiteral(", info: ") + info();
    s += QStringLiteral(",icon: ") + icon();
    s += QStringLiteral(", iconAction: ") + iconAction();
    s += QStringLiteral(", popupAction: ") + popupAction();
    s += QStringLiteral(",scrollId: , popup: , dragAction: ") + dragAction();
    s += QStringLiteral(", text: ") + text();
    s += QStringLiteral(", choice: ") + choice();
    s += QStringLiteral(", mode: ") + mode();
    s += QStringLiteral(", days: ") + days();
    s += QStringLiteral(", time: ") + time();
    s += QLatin1Char('}');
    return s;
}
