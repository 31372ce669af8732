/*
 * Brings up, connects and tears down the servers around one installation state. start() loads the
 * scenario, then opens pictures, menu, console and, if configured, discovery, and finally stores
 * the ports it got. Signals of the servers are passed on, and received commands are also logged on
 * the way. While stopped, the server pointers are null: port getters then answer 0 and the calls
 * that act on a server do nothing.
 */
#include "simulator.h"

#include "debugconsole.h"
#include "discoveryresponder.h"
#include "installation.h"
#include "menuserver.h"
#include "pictureserver.h"
#include "simlogging.h"

namespace {
// Listening on every address is still reached over loopback on this machine; the menu lines
// and the discovery answer need one concrete address.
QHostAddress reachableAddress(const QHostAddress& listen) {
    if (listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 ||
        listen == QHostAddress::AnyIPv6)
        return QHostAddress(QHostAddress::LocalHost);
    // A specific address is already one a client can connect to.
    return listen;
}
} // namespace

Simulator::Simulator(const SimConfig& config, QObject* parent)
    : QObject(parent), m_config(config),
      m_installation(std::make_unique<Installation>(config.timings)) {}

// Sessions reach into the installation, so the servers go first.
Simulator::~Simulator() {
    // The log lists are declared after the servers, so they would be destroyed first. Resetting
    // here keeps them alive for the handlers that append to them while a server shuts down.
    m_console.reset();
    m_discovery.reset();
    m_menu.reset();
    m_pictures.reset();
    m_installation.reset();
}

bool Simulator::start(QString* error) {
    QString reason;
    // From here on there is always a string to write to, so the steps below need no null check.
    QString* why = error ? error : &reason;
    if (isRunning()) {
        *why = QStringLiteral("already running");
        return false;
    }
    // Loaded before any socket opens, so a bad scenario fails without taking a port.
    if (!m_installation->load(m_config.scenarioPath, why))
        return false;

    const QHostAddress reachable = reachableAddress(m_config.listenAddress);
    m_pictures = std::make_unique<PictureServer>(m_config.faults.pictureFaults);
    connect(m_pictures.get(), &PictureServer::requested, this, &Simulator::pictureRequested);
    if (!m_pictures->listen(m_config.listenAddress, m_config.httpPort, why))
        return false;
    // Has to follow listen(): with httpPort 0 the real port is known only then.
    m_baseUrl = QStringLiteral("http://%1:%2/").arg(reachable.toString()).arg(m_pictures->port());

    m_menu = std::make_unique<MenuServer>(*m_installation, m_config);
    // Set, like the connections below, before listen(), so that it is in place when the first
    // client connects.
    m_menu->setBaseUrl(m_baseUrl);
    connect(m_menu.get(), &MenuServer::commandReceived, this,
            [this](int session, const QString& c) {
                // Keep-alives stay out of the log only; the signal below still reports them.
                if (c != QLatin1String("echo_alive"))
                    m_commandLog.append(QStringLiteral("%1: %2").arg(session).arg(c));
                emit commandReceived(session, c);
            });
    connect(m_menu.get(), &MenuServer::lineSent, this, &Simulator::lineSent);
    connect(m_menu.get(), &MenuServer::lineRefused, this, &Simulator::lineRefused);
    connect(m_menu.get(), &MenuServer::unknownCommand, this, &Simulator::unknownCommand);
    connect(m_menu.get(), &MenuServer::sessionStarted, this, &Simulator::sessionStarted);
    connect(m_menu.get(), &MenuServer::sessionFinished, this, &Simulator::sessionFinished);
    if (!m_menu->listen(why))
        return false;

    m_console =
        std::make_unique<DebugConsole>(*m_installation, m_config.timings, m_config.consoleRooms);
    connect(m_console.get(), &DebugConsole::commandReceived, this, [this](const QString& c) {
        m_consoleLog.append(c);
        emit consoleCommandReceived(c);
    });
    if (!m_console->listen(m_config.listenAddress, m_config.consolePort, why))
        return false;

    if (m_config.discovery) {
        m_discovery = std::make_unique<DiscoveryResponder>(reachable, m_config.discoveryPort);
        connect(m_discovery.get(), &DiscoveryResponder::answered, this,
                &Simulator::discoveryAnswered);
        if (!m_discovery->start(why))
            return false;
    }
    // A restart listens where this start did.
    m_config.httpPort = m_pictures->port();
    m_config.menuPort = m_menu->port();
    m_config.consolePort = m_console->port();
    // Without discovery there is no port to read back, and the configured one stays.
    if (m_discovery)
        m_config.discoveryPort = m_discovery->port();
    return true;
}

void Simulator::stop() {
    m_console.reset();
    m_discovery.reset();
    m_menu.reset();
    m_pictures.reset();
    // A fresh, unloaded installation drops what clients changed and keeps installation() valid
    // while stopped. References taken from installation() earlier dangle after this.
    m_installation = std::make_unique<Installation>(m_config.timings);
}

quint16 Simulator::menuPort() const {
    return m_menu ? m_menu->port() : 0;
}

quint16 Simulator::discoveryPort() const {
    return m_discovery ? m_discovery->port() : 0;
}

quint16 Simulator::consolePort() const {
    return m_console ? m_console->port() : 0;
}

quint16 Simulator::httpPort() const {
    return m_pictures ? m_pictures->port() : 0;
}

void Simulator::setFaults(const SimFaults& faults) {
    // Kept for the next start() too. The picture server gets its faults when it is created, so
    // changed pictureFaults apply from that start on.
    m_config.faults = faults;
    if (m_menu)
        m_menu->setFaults(faults);
}

void Simulator::closeConnections() {
    if (m_menu)
        m_menu->closeAll();
}

void Simulator::withdrawConsoleRoom(const QString& alias) {
    // While stopped the call is lost: it is not remembered for the next start().
    if (m_console)
        m_console->roster().withdraw(alias.toUtf8());
}

void Simulator::restoreConsoleRoom(const QString& alias) {
    if (m_console)
        m_console->roster().restore(alias.toUtf8());
}

void Simulator::closeConsoleConnections() {
    if (m_console)
        m_console->closeConnections();
}

QStringList Simulator::commands() const {
    QStringList out;
    // Cuts at the first ": " only, so a command that contains one stays whole: "3: a: b" gives "a:
    // b".
    for (const QString& entry : m_commandLog)
        out.append(entry.section(QStringLiteral(": "), 1));
    return out;
}

void Simulator::clearLogs() {
    m_commandLog.clear();
    m_consoleLog.clear();
}
