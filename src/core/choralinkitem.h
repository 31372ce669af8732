#pragma once

#include "itemtexts.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <cstddef>
#include <memory>
#include <utility>

// Kind codes of a server entry; the value is the code the server's opcode stands for.
enum class ChoralinkItemType : int {
    Action = 0,
    Image = 1,
    Text = 2,
    Slider = 3,
    Event = 4,
    Choice = 5,
    Button = 6,
    Edit = 7,
    Caption = 8,
    Spacer = 9,
    Rocker = 10,
    Login = 11,
    Check = 12,
    Url = 13,
};

// State of the player of the active room or zone, as the last "player" line gave it.
struct PlayerItem {
    QString line1;
    QString line2;
    QString enabled; // one flag character per control: play/pause, next, previous, shuffle, repeat
    QString checked; // same positions; "1" marks a checked control
    int duration = 0;
    int position = 0;

    QString toString() const;
    bool operator==(const PlayerItem&) const = default;
};

// A shown label and the key sent for it (search filters).
struct Pair {
    QString first;
    QString second;

    QString toString() const;
    bool operator==(const Pair&) const = default;
};

// The text fields of an entry, numbered for its compact storage (ItemTexts).
enum class ItemField : int {
    Url,
    ItemId,
    Text,
    Action,
    Image,
    State,
    Info,
    Icon,
    IconAction,
    PopupAction,
    DragAction,
    Caption,
    Type,
    TypeImage,
    Mode,
    Days,
    Time,
    Choice,
};
inline constexpr int kItemFieldCount = static_cast<int>(ItemField::Choice) + 1;
static_assert(kItemFieldCount <= ItemTexts::kMaxFields);

// One entry of a server window. A plain record shared by reference between the parser, the
// model's windows and the views, so that a change is seen everywhere at the next redraw.
//
// The numbers are plain fields. The texts are kept compact (ItemTexts: only the fields that
// hold a text take room, as UTF-8, short ones inside their handle, equal ones shared), so they
// are read and written through accessors: a 10,000-entry window is ten thousand of these.
// window, opcode, itemCount, locale, scrollId and popup are never filled by any server line;
// the diagnostic text form prints them empty.
struct ChoralinkItem {
    int itemType = static_cast<int>(ChoralinkItemType::Action);
    int min = 0;
    int max = 0;
    int pos = 0;
    int checked = 0;
    int volume = 0;
    int selected = 0;

    ChoralinkItem() = default;
    ChoralinkItem(const ChoralinkItem& other);
    ChoralinkItem& operator=(const ChoralinkItem& other);
    ChoralinkItem(ChoralinkItem&&) noexcept = default;
    ChoralinkItem& operator=(ChoralinkItem&&) noexcept = default;
    ~ChoralinkItem() = default;

    QString url() const { return readText(ItemField::Url); }
    void setUrl(const QString& value) { writeText(ItemField::Url, value); }
    QString itemId() const { return readText(ItemField::ItemId); }
    void setItemId(const QString& value) { writeText(ItemField::ItemId, value); }
    QString text() const { return readText(ItemField::Text); }
    void setText(const QString& value) { writeText(ItemField::Text, value); }
    QString action() const { return readText(ItemField::Action); }
    void setAction(const QString& value) { writeText(ItemField::Action, value); }
    QString image() const { return readText(ItemField::Image); }
    void setImage(const QString& value) { writeText(ItemField::Image, value); }
    QString state() const { return readText(ItemField::State); }
    void setState(const QString& value) { writeText(ItemField::State, value); }
    QString info() const { return readText(ItemField::Info); }
    void setInfo(const QString& value) { writeText(ItemField::Info, value); }
    QString icon() const { return readText(ItemField::Icon); }
    void setIcon(const QString& value) { writeText(ItemField::Icon, value); }
    QString iconAction() const { return readText(ItemField::IconAction); }
    void setIconAction(const QString& value) { writeText(ItemField::IconAction, value); }
    QString popupAction() const { return readText(ItemField::PopupAction); }
    void setPopupAction(const QString& value) { writeText(ItemField::PopupAction, value); }
    QString dragAction() const { return readText(ItemField::DragAction); }
    void setDragAction(const QString& value) { writeText(ItemField::DragAction, value); }
    QString caption() const { return readText(ItemField::Caption); }
    void setCaption(const QString& value) { writeText(ItemField::Caption, value); }
    QString type() const { return readText(ItemField::Type); }
    void setType(const QString& value) { writeText(ItemField::Type, value); }
    QString typeImage() const { return readText(ItemField::TypeImage); }
    void setTypeImage(const QString& value) { writeText(ItemField::TypeImage, value); }
    QString mode() const { return readText(ItemField::Mode); }
    void setMode(const QString& value) { writeText(ItemField::Mode, value); }
    QString days() const { return readText(ItemField::Days); }
    void setDays(const QString& value) { writeText(ItemField::Days, value); }
    QString time() const { return readText(ItemField::Time); }
    void setTime(const QString& value) { writeText(ItemField::Time, value); }
    QString choice() const { return readText(ItemField::Choice); }
    void setChoice(const QString& value) { writeText(ItemField::Choice, value); }

    const ItemText& textField(ItemField field) const {
        return m_texts.get(static_cast<int>(field));
    }
    void setTextField(ItemField field, ItemText text) {
        m_texts.set(static_cast<int>(field), std::move(text));
    }
    // Tests on a text without making a QString of it, for scans over a long window. The
    // markers are ASCII, so comparing bytes is comparing characters.
    bool textIs(ItemField field, QLatin1StringView marker) const {
        return textField(field).view() ==
               std::string_view(marker.data(), std::size_t(marker.size()));
    }
    bool textContains(ItemField field, QLatin1StringView marker) const {
        return textField(field).view().find(std::string_view(
                   marker.data(), std::size_t(marker.size()))) != std::string_view::npos;
    }
    // The compact texts themselves, for the parser's writer.
    ItemTexts& texts() { return m_texts; }
    const ItemTexts& texts() const { return m_texts; }

    // Player state: only the entry of a "player" line has one; the others read defaults.
    const PlayerItem& playerItem() const;
    void setPlayerItem(PlayerItem player);

    ChoralinkItemType kind() const { return static_cast<ChoralinkItemType>(itemType); }
    bool isKind(ChoralinkItemType t) const { return itemType == static_cast<int>(t); }

    // The options of a choice entry: "A;B;C;" holds A, B and C.
    QStringList choices() const;
    // The option at `selected`, or the empty text when it is out of range.
    QString selectedChoice() const;

    QString toString() const;

    // Heap bytes this entry holds apart from its own record: its text array, its long texts
    // (shared ones counted in full) and a player state.
    std::size_t heapBytes() const;

private:
    QString readText(ItemField field) const { return textField(field).toString(); }
    void writeText(ItemField field, const QString& value) {
        setTextField(field, ItemText::fromString(value));
    }

    ItemTexts m_texts;
    std::unique_ptr<PlayerItem> m_player;
};

using ChoralinkItemPtr = std::shared_ptr<ChoralinkItem>;
using ChoralinkItemList = QList<ChoralinkItemPtr>;

inline ChoralinkItemPtr makeChoralinkItem() {
    return std::make_shared<ChoralinkItem>();
}
