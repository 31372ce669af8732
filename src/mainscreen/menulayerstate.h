#pragma once

#include "mainscreencontext.h"
#include <drawer/choralinkpopupmenustate.h>
#include <drawer/drawertimings.h>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The user, room and zone menu over the main screen: which menu is asked for, which window it
// shows, and its withdrawal. A menu whose window has no entries, or a room or zone menu while
// the client is not connected, is not shown and its request is withdrawn. The menu's panel
// itself (entries, tabs, power, update markers, drag and drop) is `menu`; this layer gives it
// its window and carries out what it asks for.
class MenuLayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its menu layer.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool usersMenu READ usersMenu NOTIFY changed)
    Q_PROPERTY(QString window READ window NOTIFY changed)
    Q_PROPERTY(ChoralinkPopupMenuState* menu READ menu CONSTANT)

public:
    explicit MenuLayerState(MainScreenContext context, DrawerTimings timings = {},
                            QObject* parent = nullptr);

    bool shown() const;
    // The users menu, as opposed to the room or zone menu.
    bool usersMenu() const { return m_userMenuRequested; }
    // The menu is on screen (it fades out after a close).
    bool popupMenuVisible() const { return m_popupMenuVisible; }
    bool userMenuRequested() const { return m_userMenuRequested; }
    bool roomZoneMenuRequested() const { return m_roomZoneMenuRequested; }
    // "1" or "9": the window the room or zone menu shows.
    const QString& popupMenuWindow() const { return m_popupMenuWindow; }
    // The window whose entries the menu shows ("0", "1" or "9").
    QString window() const;
    ChoralinkPopupMenuState* menu() { return &m_menu; }
    bool hasRooms() const;
    bool hasZones() const;

    // The title bar's user and room captions.
    void openUsers();
    void openRoomsOrZones();
    // The room or zone menu switches between the rooms and the zones.
    void switchWindow(const QString& window);
    // The entry at this position among the menu's entries was chosen: the controller handles
    // it as a drawer choice; the menu stays to show the server's answer.
    Q_INVOKABLE void choose(int entry);
    // Hides the menu (a tap beside it, Escape, the back button).
    Q_INVOKABLE void close();
    // The menu's fade has ended; once hidden, the requests are cleared.
    Q_INVOKABLE void fadeEnded();
    // The texts' language changed.
    void retranslate() { m_menu.retranslate(); }
    // The link dropped or a new one was made: the menu is gone, with any drag in it.
    void resetSession();

signals:
    void changed();
    // A chosen user, room or zone: for the controller's choice handler.
    void chosen(const QString& action);
    // A command of the menu to send as it is: power, reboot, direct room, drop.
    void actionTapped(const QString& action);

private:
    void announce();
    // Withdraws a request that can no longer be shown.
    void withdrawIfEmpty();
    bool requested() const;
    // Gives the panel the window shown and the lists it may switch to.
    void syncMenu();

    ChoralinkAppModel& m_model;
    ChoralinkPopupMenuState m_menu;
    bool m_popupMenuVisible = false;
    bool m_userMenuRequested = false;
    bool m_roomZoneMenuRequested = false;
    QString m_popupMenuWindow;
};
