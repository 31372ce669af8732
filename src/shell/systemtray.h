#pragma once

#include "traystate.h"

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class ClientShell;
class QAction;
class QWindow;

// The tray icon of the running client, made only where the desktop has a tray. TrayState
// decides; this shows its decisions with QSystemTrayIcon and a menu, and keeps a close of the
// window from ending the client while the state says so (the window is hidden instead).
class SystemTray : public QObject {
    Q_OBJECT

public:
    SystemTray(ClientShell& shell, QWindow* window);
    ~SystemTray() override;

    TrayState& state() { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    TrayState m_state;
    QPointer<QWindow> m_window;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    QHash<QAction*, TrayState::Entry> m_actions;
};
