#pragma once

#include "choralinkitemlistmodel.h"
#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The user, room and zone menu over the main screen: which menu is asked for, which window it
// shows, and its withdrawal. A menu whose window has no entries, or a room or zone menu while
// the client is not connected, is not shown and its request is withdrawn.
class MenuLayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its menu layer.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool usersMenu READ usersMenu NOTIFY changed)
    Q_PROPERTY(QString window READ window NOTIFY changed)
    Q_PROPERTY(ChoralinkItemListModel* items READ items NOTIFY changed)
    Q_PROPERTY(bool hasRooms READ hasRooms NOTIFY changed)
    Q_PROPERTY(bool hasZones READ hasZones NOTIFY changed)
    Q_PROPERTY(QString roomsWindow READ roomsWindow CONSTANT)
    Q_PROPERTY(QString zonesWindow READ zonesWindow CONSTANT)

public:
    explicit MenuLayerState(MainScreenContext context, QObject* parent = nullptr);

    bool shown() const;
    // The users menu, as opposed to the room or zone menu.
    bool usersMenu() const { return m_model.userMenuRequested; }
    // The window whose entries the menu shows ("0", "1" or "9").
    QString window() const;
    ChoralinkItemListModel* items() const;
    bool hasRooms() const;
    bool hasZones() const;
    static QString roomsWindow();
    static QString zonesWindow();

    // The title bar's user and room captions.
    void openUsers();
    void openRoomsOrZones();
    // The room or zone menu switches between the rooms and the zones.
    Q_INVOKABLE void switchWindow(const QString& window);
    // An entry was chosen: the controller handles it as a drawer choice.
    Q_INVOKABLE void choose(int row);
    // Hides the menu (a tap beside it, Escape, the back button, a choice).
    Q_INVOKABLE void close();
    // The menu's fade has ended; once hidden, the requests are cleared.
    Q_INVOKABLE void fadeEnded();

signals:
    void changed();
    void chosen(const QString& action);

private:
    // Withdraws a request that can no longer be shown.
    void withdrawIfEmpty();
    bool requested() const;

    ChoralinkAppModel& m_model;
};
