/*
 * Connects the client to a desktop tray icon drawn by QML. The constructor ties m_state to the
 * shell's parts and settings and filters the window's events; show() then builds the icon, whose
 * bindings read this object and are refreshed through changed(). Clicks on the icon and closes of
 * the window both end in the window being hidden or brought up, as TrayState decides.
 */
#include "systemtray.h"

#include "clientshell.h"
#include "windowcontrol.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>
#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

Q_LOGGING_CATEGORY(lcTray, "choralink.tray")

SystemTray::SystemTray(ClientShell& shell, QWindow* window)
    : m_state(*shell.titleBar(), *shell.playerFooter(), *shell.main()->mixer(), *shell.navigation(),
              [&shell](QStringView key) { return shell.text(key.toString()); }),
      m_window(window) {
    connect(&m_state, &TrayState::changed, this, &SystemTray::changed);
    connect(&shell, &ClientShell::textsChanged, this, &SystemTray::changed);
    AppSettingsState* settings = shell.settings();
    // Set once by hand, since the connection below only reports later changes of the setting.
    m_state.setKeepRunning(settings->keepRunningInTray());
    connect(settings, &AppSettingsState::changed, this,
            [this, settings] { m_state.setKeepRunning(settings->keepRunningInTray()); });
    m_state.setTrayPresent(true);
    if (m_window) {
        m_window->installEventFilter(this);
    }
}

SystemTray::~SystemTray() {
    // The icon goes first: its bindings read this object.
    m_icon.reset();
    // The QPointer is null if the window was destroyed first.
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

// Blocks the caller for up to one second on the session bus; no bus, an error reply, a timeout or
// an empty reply all count as no tray.
bool SystemTray::desktopHasTray() {
#ifdef Q_OS_LINUX
    // The question the platform's tray icon asks before it registers with the host.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    constexpr int timeoutMs = 1000;
    const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    // Properties.Get wraps its value in a D-Bus variant, so the boolean is unwrapped first.
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
#else
    return true;
#endif
}

bool SystemTray::show(QQmlEngine& engine) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Choralink/Shell/Tray.qml")));
    // The tray is passed as an initial property so that it is set before the bindings are first
    // evaluated.
    std::unique_ptr<QObject> icon(component.createWithInitialProperties(
        {{QStringLiteral("tray"), QVariant::fromValue(this)}}));
    if (!icon) {
        qCWarning(lcTray) << "Tray: the icon could not be made:" << component.errorString();
        return false;
    }
    // A false or missing property ends here, and the unique_ptr destroys the unused icon on
    // return.
    if (!icon->property("available").toBool()) {
        qCInfo(lcTray) << "Tray: the platform made no tray icon";
        return false;
    }
    m_icon = std::move(icon);
    return true;
}

void SystemTray::click() {
    if (!m_window) {
        return;
    }
    if (TrayState::click(m_window->isVisible(), m_window->isActive()) == TrayState::Click::Hide) {
        m_window->hide();
    } else {
        WindowControl::bringUp(m_window);
    }
}

bool SystemTray::eventFilter(QObject* watched, QEvent* event) {
    // Both steps are needed: ignore() tells Qt the close was declined, and returning true keeps
    // the event from the window's own handler.
    if (watched == m_window && event->type() == QEvent::Close && m_state.closeHides()) {
        // The client keeps running behind its tray icon; the window comes back by a click.
        event->ignore();
        m_window->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
