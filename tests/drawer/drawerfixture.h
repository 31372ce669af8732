/*
 * Turns short literal descriptions into menu items, feeds them to a drawer and keeps what comes
 * back as plain string lists. An Entry from one of the builders passes through items() into
 * Model::publish(), which sets it as the content of a window named by a number string.
 * Model::bind() then appends each signal of the drawer to the list for its kind, in the order of
 * emission. The lambdas capture the Model's address, so a Model must stay in place and outlive the
 * drawer bound to it.
 */
#pragma once

// A model with the windows a test publishes, whose callbacks record what the drawer and the
// menu hand on; the collapse callbacks write the flags back as the main screen does.

#include "../common/consolelog.h"
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <drawer/choralinkdrawerstate.h>

#include <QString>
#include <QStringList>

namespace DrawerTest {

// An aggregate for designated initialisers, which C++ wants in declaration order. A field left out
// stays an empty string, meaning the item has no such command or text.
struct Entry {
    QString action;
    QString caption;
    QString state;
    QString info;
    QString iconAction;
    QString popupAction;
    QString dragAction;
    QString icon;
    int kind = 0; // 0 action, 6 button
};

inline ChoralinkItemPtr item(const Entry& e) {
    ChoralinkItemPtr i = makeChoralinkItem();
    i->itemType = e.kind;
    i->setAction(e.action);
    i->setCaption(e.caption);
    i->setState(e.state);
    i->setInfo(e.info);
    i->setIconAction(e.iconAction);
    i->setPopupAction(e.popupAction);
    i->setDragAction(e.dragAction);
    i->setIcon(e.icon);
    return i;
}

// Keeps the order given, which the tests rely on when they name rows by number.
inline ChoralinkItemList items(std::initializer_list<Entry> entries) {
    ChoralinkItemList list;
    for (const Entry& e : entries) {
        list << item(e);
    }
    return list;
}

// A room as the menu server sends it: its id is "#R" and 13 characters.
inline Entry room(const QString& id, const QString& caption, const QString& state = {},
                  const QString& info = {}) {
    const QString marker = QStringLiteral("#R") + id;
    // The drag command ends in a colon because the target's index is appended on a drop: id
    // 0123456789ABC dropped at index 0 gives "menu:room:drag:#R0123456789ABC:0".
    return {.action = QStringLiteral("menu:room:") + marker,
            .caption = caption,
            .state = state,
            .info = info,
            .iconAction = QStringLiteral("menu:room:") + marker + QStringLiteral(":power"),
            .popupAction = QStringLiteral("menu:room:") + marker + QStringLiteral(":popup"),
            .dragAction = QStringLiteral("menu:room:drag:") + marker + QLatin1Char(':')};
}

inline Entry user(const QString& id, const QString& caption, const QString& state = {}) {
    const QString marker = QStringLiteral("#U") + id;
    return {.action = QStringLiteral("menu:user:") + marker,
            .caption = caption,
            .state = state,
            .popupAction = QStringLiteral("menu:user:") + marker + QStringLiteral(":popup"),
            .dragAction = QStringLiteral("menu:user:drag:") + marker + QLatin1Char(':')};
}

inline Entry zone(const QString& id, const QString& caption, const QString& state = {}) {
    const QString marker = QStringLiteral("#Z") + id;
    return {.action = QStringLiteral("menu:zone:") + marker,
            .caption = caption,
            .state = state,
            .iconAction = QStringLiteral("menu:zone:") + marker + QStringLiteral(":power"),
            .popupAction = QStringLiteral("menu:zone:") + marker + QStringLiteral(":popup"),
            .dragAction = QStringLiteral("menu:zone:drag:") + marker + QLatin1Char(':')};
}

// Unlike the other builders it puts no marker before the id and sets neither a popup nor a drag
// command.
inline Entry device(const QString& id, const QString& caption, const QString& info = {}) {
    return {.action = QStringLiteral("menu:device:") + id,
            .caption = caption,
            .info = info,
            .iconAction = QStringLiteral("menu:device:") + id + QStringLiteral(":update")};
}

// Takes the bare room id, as room() does, so the same constant given to both makes a matching
// pair.
inline Entry directButton(const QString& roomId) {
    return {.action = QStringLiteral("menu:direct:#R") + roomId,
            .caption = QStringLiteral("Direct"),
            .kind = 6};
}

struct Model {
    ChoralinkAppModel model;
    ChoralinkLocalizations texts{ChoralinkLocalizations::englishLocale()};
    QStringList actions;
    QStringList popups;
    QStringList drawerIds;
    QStringList toggles; // "Rooms false": section and the value handed on

    auto translate() const {
        // Reads texts at each call, so assigning other texts later also reaches a drawer that
        // already holds this function.
        return [this](QStringView key) {
            return texts.translate(key);
        };
    }

    void publish(const char* window, const ChoralinkItemList& list) {
        model.publishWindow(QString::fromLatin1(window), list);
    }

    // Records what the drawer hands on; a section toggle is applied as the main screen does.
    void bind(ChoralinkDrawerState& drawer) {
        QObject::connect(&drawer, &ChoralinkDrawerState::actionTapped,
                         [this](const QString& a) { actions << a; });
        QObject::connect(&drawer, &ChoralinkDrawerState::popUpTapped,
                         [this](const QString& a) { popups << a; });
        QObject::connect(&drawer, &ChoralinkDrawerState::drawerItemTapped,
                         [this](const QString& a) { drawerIds << a; });
        // The request is noted first and applied within the same signal, so the rows have already
        // changed when the call that caused it returns. Noted is the wanted value: "Rooms false"
        // asks to open the rooms.
        QObject::connect(&drawer, &ChoralinkDrawerState::sectionCollapseRequested,
                         [this, &drawer](const QString& section, bool collapsed) {
                             toggles << section + (collapsed ? QStringLiteral(" true")
                                                             : QStringLiteral(" false"));
                             drawer.setSectionCollapsed(section, collapsed);
                         });
    }
};

} // namespace DrawerTest
