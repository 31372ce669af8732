/*
 * Puts the decisions of TrayState on the desktop's tray icon and carries the user's input back to
 * it. A menu click goes to the state's trigger(), and a change in the state or the texts comes
 * back through refresh(), which rewrites the tooltip and the entries together. An event filter on
 * the window turns a close into a hide while the state says so. The shell has to outlive this
 * object, because the state keeps references to parts of it and translates through it.
 */
#include "systemtray.h"

#include "clientshell.h"
#include "windowcontrol.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>

SystemTray::SystemTray(ClientShell& shell, QWindow* window)
    : m_state(*shell.titleBar(), *shell.playerFooter(), *shell.main()->mixer(), *shell.navigation(),
              [&shell](QStringView key) { return shell.text(key.toString()); }),
      m_window(window) {
    for (const TrayState::Entry entry : {TrayState::Entry::PlayPause, TrayState::Entry::Next,
                                         TrayState::Entry::Mute, TrayState::Entry::Quit}) {
        if (entry == TrayState::Entry::Quit) {
            m_menu.addSeparator();
        }
        QAction* action = m_menu.addAction(QString());
        // Qt toggles a checkable action by itself on a click; refresh() then sets the check from
        // the mixer's state.
        action->setCheckable(entry == TrayState::Entry::Mute);
        m_actions.insert(action, entry);
        connect(action, &QAction::triggered, this, [this, entry] { m_state.trigger(entry); });
    }
    m_icon.setIcon(QGuiApplication::windowIcon());
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &SystemTray::onActivated);
    connect(&m_state, &TrayState::changed, this, &SystemTray::refresh);
    connect(&shell, &ClientShell::textsChanged, this, &SystemTray::refresh);
    AppSettingsState* settings = shell.settings();
    // The signal reports later changes only, so the present setting is read once here.
    m_state.setKeepRunning(settings->keepRunningInTray());
    connect(settings, &AppSettingsState::changed, this,
            [this, settings] { m_state.setKeepRunning(settings->keepRunningInTray()); });
    m_state.setTrayPresent(true);
    if (m_window) {
        m_window->installEventFilter(this);
    }
    refresh();
    m_icon.show();
}

SystemTray::~SystemTray() {
    // The window may be destroyed first; the QPointer is null then and there is no filter to
    // remove.
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

void SystemTray::refresh() {
    m_icon.setToolTip(m_state.toolTip());
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        it.key()->setText(m_state.text(it.value()));
        it.key()->setEnabled(m_state.isEnabled(it.value()));
        it.key()->setChecked(m_state.isChecked(it.value()));
    }
}

void SystemTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    // Only a plain click counts; the other reasons, such as a double click or the context menu,
    // leave the window as it is.
    if (reason != QSystemTrayIcon::Trigger || !m_window) {
        return;
    }
    if (TrayState::click(m_window->isVisible(), m_window->isActive()) == TrayState::Click::Hide) {
        m_window->hide();
    } else {
        WindowControl::bringUp(m_window);
    }
}

bool SystemTray::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close && m_state.closeHides()) {
        // The client keeps running behind its tray icon; the window comes back by a click.
        event->ignore();
        m_window->hide();
        // True ends the handling here, so the window itself never sees the close.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
