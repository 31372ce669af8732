#pragma once

#include "mainscreencontext.h"
#include <drawer/choralinkdrawerstate.h>
#include <drawer/drawertimings.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side drawer seen from the main screen: whether it is open, which of its sections are
// collapsed, the requests to open it with some sections preset (the title bar's drawer button
// with an update waiting, long presses on the user or room caption), and the drawer's own state
// with its rows.
class DrawerControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns the drawer's state.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(ChoralinkDrawerState* state READ state CONSTANT)

public:
    enum class Sections {
        AsTheyAre,
        DevicesOpen,      // devices open; users, rooms, zones and info closed
        UsersOpen,        // users open; rooms and zones closed
        RoomsAndZonesOpen // rooms and zones open; users closed
    };
    Q_ENUM(Sections)

    explicit DrawerControl(MainScreenContext context, DrawerTimings timings = {},
                           QObject* parent = nullptr);

    // The ids of the drawer's own entries that other screens hand to the drawer-item handler.
    static QString settingsId();
    static QString roomDebugId();
    static QString sendActionId();
    static QString exitId();

    // The drawer is laid out on screen.
    bool isOpen() const { return m_state.shown(); }
    ChoralinkDrawerState* state() { return &m_state; }
    const ChoralinkDrawerState* state() const { return &m_state; }

    Q_INVOKABLE void open(Sections sections = Sections::AsTheyAre);
    Q_INVOKABLE void close();
    // The view reports the drawer shown or gone (by a swipe, a tap beside it, a key).
    Q_INVOKABLE void setShown(bool shown);

    // The texts' language changed: the drawer's captions are read again.
    void retranslate();
    // Whether the speaker setup over Bluetooth LE is offered among the tools.
    void setBleOffered(bool offered) { m_state.setBleOffered(offered); }
    // The link dropped or a new one was made: the drawer is closed and a drag in it ends.
    void resetSession();

signals:
    void changed();
    void openRequested();
    void closeRequested();

private:
    // The drawer's section handlers: the section opens or closes.
    void onSectionCollapsed(const QString& section, bool collapsed);

    ChoralinkDrawerState m_state;
};
