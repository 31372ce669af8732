#pragma once

#include <QList>
#include <QString>

#include <memory>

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

// One entry of a server window. A plain record shared by reference between the parser, the
// model's windows and the views, so that a change is seen everywhere at the next redraw.
struct ChoralinkItem {
    int itemType = static_cast<int>(ChoralinkItemType::Action);
    // window, opcode, itemCount, locale, scrollId and popup are never filled; they are kept
    // because the diagnostic text form prints them.
    QString window;
    QString opcode;
    QString itemCount;
    QString url;
    QString locale;
    QString itemId;
    QString text;
    QString action;
    QString image;
    QString state;
    QString info;
    QString icon;
    QString iconAction;
    QString popupAction;
    QString dragAction;
    QString scrollId;
    QString popup;
    QString caption;
    QString type;
    QString typeImage;
    int min = 0;
    int max = 0;
    int pos = 0;
    int checked = 0;
    QString mode;
    QString days;
    QString time;
    int volume = 0;
    QString choice;
    int selected = 0;
    PlayerItem playerItem;

    ChoralinkItemType kind() const { return static_cast<ChoralinkItemType>(itemType); }
    bool isKind(ChoralinkItemType t) const { return itemType == static_cast<int>(t); }

    // The options of a choice entry: "A;B;C;" holds A, B and C.
    QStringList choices() const;
    // The option at `selected`, or the empty text when it is out of range.
    QString selectedChoice() const;

    QString toString() const;
};

using ChoralinkItemPtr = std::shared_ptr<ChoralinkItem>;
using ChoralinkItemList = QList<ChoralinkItemPtr>;

inline ChoralinkItemPtr makeChoralinkItem() {
    return std::make_shared<ChoralinkItem>();
}
