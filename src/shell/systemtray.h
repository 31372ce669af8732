#pragma once

#include "traystate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ClientShell;
class QQmlEngine;
class QWindow;

// The tray icon of the running client. TrayState decides; this hands its decisions to the icon
// and its menu (Tray.qml, the platform's own tray icon, made only where the desktop has a tray)
// and keeps a close of the window from ending the client while the state says so (the window
// is hidden instead). The icon needs no widgets: the program runs a QGuiApplication, and the
// tray's module is loaded only when the icon is made, after the window's first frame.
class SystemTray : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program makes the tray.")
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY changed)
    Q_PROPERTY(QString playPauseText READ playPauseText NOTIFY changed)
    Q_PROPERTY(bool playPauseEnabled READ playPauseEnabled NOTIFY changed)
    Q_PROPERTY(QString nextText READ nextText NOTIFY changed)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY changed)
    Q_PROPERTY(QString muteText READ muteText NOTIFY changed)
    Q_PROPERTY(bool muteEnabled READ muteEnabled NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(QString quitText READ quitText NOTIFY changed)

public:
    SystemTray(ClientShell& shell, QWindow* window);
    ~SystemTray() override;

    // Whether the desktop shows tray icons of the platform's own kind: on Linux, a
    // StatusNotifierItem host on the session bus (the one the platform's tray icon talks to);
    // elsewhere the platform always has one.
    static bool desktopHasTray();
    // Makes the icon and its menu on the engine and shows them; false when the platform made
    // no icon (the tray is then of no use).
    bool show(QQmlEngine& engine);
    // The icon (Tray.qml), once shown.
    QObject* icon() const { return m_icon.get(); }

    TrayState& state() { return m_state; }

    QString toolTip() const { return m_state.toolTip(); }
    QString playPauseText() const { return m_state.text(TrayState::Entry::PlayPause); }
    bool playPauseEnabled() const { return m_state.isEnabled(TrayState::Entry::PlayPause); }
    QString nextText() const { return m_state.text(TrayState::Entry::Next); }
    bool nextEnabled() const { return m_state.isEnabled(TrayState::Entry::Next); }
    QString muteText() const { return m_state.text(TrayState::Entry::Mute); }
    bool muteEnabled() const { return m_state.isEnabled(TrayState::Entry::Mute); }
    bool muted() const { return m_state.isChecked(TrayState::Entry::Mute); }
    QString quitText() const { return m_state.text(TrayState::Entry::Quit); }

    // The menu's entries and the icon's click.
    Q_INVOKABLE void playPause() { m_state.trigger(TrayState::Entry::PlayPause); }
    Q_INVOKABLE void next() { m_state.trigger(TrayState::Entry::Next); }
    Q_INVOKABLE void mute() { m_state.trigger(TrayState::Entry::Mute); }
    Q_INVOKABLE void quit() { m_state.trigger(TrayState::Entry::Quit); }
    Q_INVOKABLE void click();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrayState m_state;
    QPointer<QWindow> m_window;
    std::unique_ptr<QObject> m_icon;
};
