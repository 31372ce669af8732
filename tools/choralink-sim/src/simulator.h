#pragma once

#include "simconfig.h"

#include <QObject>
#include <QStringList>
#include <memory>

class Installation;
class MenuServer;
class DiscoveryResponder;
class DebugConsole;
class PictureServer;

// The whole simulated installation: discovery, menu server, debug console and picture server
// around one shared installation state. Tests create it in-process with ports 0 and read the
// ports it got; the console program wraps it with command-line options.
class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(const SimConfig& config, QObject* parent = nullptr);
    ~Simulator() override;

    // Loads the scenario and opens every socket; false with a reason when something fails.
    // After stop(), starts again on the ports it had, as a restarted server comes back on its
    // own, with the scenario's state as at the first start.
    bool start(QString* error = nullptr);
    // Goes away as a stopped server does: every connection ends at once and every listener
    // closes, so that connect attempts are refused until start().
    void stop();
    bool isRunning() const { return m_menu != nullptr; }

    quint16 menuPort() const;
    quint16 discoveryPort() const;
    quint16 consolePort() const;
    quint16 httpPort() const;
    // "http://address:port/", the base address of relative pictures in "prepare" lines.
    QString baseUrl() const { return m_baseUrl; }
    const SimConfig& config() const { return m_config; }

    // Switches faults while running: new and open connections follow at their next line.
    void setFaults(const SimFaults& faults);
    // Closes every menu connection, as a server that goes away does; it keeps listening.
    void closeConnections();
    // The debug console: a room left out of its room list (and its statistics) until it is
    // restored, as an unplugged device is; every console connection ended.
    void withdrawConsoleRoom(const QString& alias);
    void restoreConsoleRoom(const QString& alias);
    void closeConsoleConnections();
    Installation& installation() { return *m_installation; }

    // Every line the menu server received, in order, as "<session>: <command>" with passwords
    // masked. Keep-alives are left out: they would drown everything else.
    const QStringList& commandLog() const { return m_commandLog; }
    QStringList commands() const; // the same without the session numbers
    const QStringList& consoleLog() const { return m_consoleLog; }
    void clearLogs();

signals:
    void commandReceived(int session, const QString& command);
    // Every line the menu server sent, garbage included, without its line end. Not kept: a
    // test that compares what the client applied with what was sent records them itself.
    void lineSent(int session, const QByteArray& line);
    void lineRefused(int session, const QString& command);
    void unknownCommand(int session, const QString& command);
    void consoleCommandReceived(const QString& command);
    void discoveryAnswered();
    void sessionStarted(int session);
    void sessionFinished(int session);
    // A request to the picture server, by its path ("/covers/a.png").
    void pictureRequested(const QString& path);

private:
    SimConfig m_config;
    std::unique_ptr<Installation> m_installation;
    std::unique_ptr<PictureServer> m_pictures;
    std::unique_ptr<MenuServer> m_menu;
    std::unique_ptr<DiscoveryResponder> m_discovery;
    std::unique_ptr<DebugConsole> m_console;
    QString m_baseUrl;
    QStringList m_commandLog;
    QStringList m_consoleLog;
};
