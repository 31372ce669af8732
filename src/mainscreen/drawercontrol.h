#pragma once

#include "mainscreencontext.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side drawer seen from the main screen: whether it is open, which of its sections are
// collapsed, and the requests to open it with some sections preset (the title bar's drawer
// button with an update waiting, long presses on the user or room caption).
class DrawerControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns the drawer's state.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    // The ids of the drawer's tools, as the controller takes them.
    Q_PROPERTY(QString settingsId READ settingsId CONSTANT)
    Q_PROPERTY(QString roomDebugId READ roomDebugId CONSTANT)
    Q_PROPERTY(QString sendActionId READ sendActionId CONSTANT)
    Q_PROPERTY(QString exitId READ exitId CONSTANT)

public:
    enum class Sections {
        AsTheyAre,
        DevicesOpen,      // devices open; users, rooms, zones and info closed
        UsersOpen,        // users open; rooms and zones closed
        RoomsAndZonesOpen // rooms and zones open; users closed
    };
    Q_ENUM(Sections)

    explicit DrawerControl(MainScreenContext context, QObject* parent = nullptr);

    bool isOpen() const { return m_model.drawerVisible; }
    static QString settingsId();
    static QString roomDebugId();
    static QString sendActionId();
    static QString exitId();

    Q_INVOKABLE void open(Sections sections = Sections::AsTheyAre);
    Q_INVOKABLE void close();
    // The view reports the drawer opened or closed (by a swipe, a tap beside it, a key).
    Q_INVOKABLE void setShown(bool shown);

    // The sections report their collapsing.
    void onUsersCollapsed(bool collapsed);
    void onRoomsCollapsed(bool collapsed);
    void onZonesCollapsed(bool collapsed);
    void onToolsCollapsed(bool collapsed);
    void onNewsCollapsed(bool collapsed);
    void onDevicesCollapsed(bool collapsed);

signals:
    void changed();
    void openRequested();
    void closeRequested();

private:
    void setCollapsed(bool& flag, bool collapsed, const char* consoleText);

    ChoralinkAppModel& m_model;
};
