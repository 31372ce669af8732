/*
 * Declares the server that owns the listening socket and counts the open sessions; the number
 * given to each session tags the signals about it.
 */
#pragma once

#include "installation.h"
#include "simconfig.h"

#include <QObject>
#include <QTcpServer>

class MenuSession;

// The TCP menu server: accepts client connections and gives each its own MenuSession.
class MenuServer : public QObject {
    Q_OBJECT
public:
    MenuServer(Installation& installation, const SimConfig& config, QObject* parent = nullptr);

    // error must not be null; it is filled only when the result is false.
    bool listen(QString* error);
    quint16 port() const { return m_server.serverPort(); }
    // Reaches only sessions created afterwards, since each one takes the URL in its constructor.
    void setBaseUrl(const QString& url) { m_baseUrl = url; }
    int sessionCount() const { return m_sessions; }
    // Applies to every connection, the open ones included.
    void setFaults(const SimFaults& faults);
    void closeAll();

signals:
    void commandReceived(int session, const QString& command);
    void lineSent(int session, const QByteArray& line);
    void lineRefused(int session, const QString& command);
    void unknownCommand(int session, const QString& command);
    void sessionStarted(int session);
    void sessionFinished(int session);

private:
    void onNewConnection();

    // Held by reference, so the installation must outlive the server.
    Installation& m_inst;
    SimConfig m_config;
    QTcpServer m_server;
    QString m_baseUrl;
    int m_nextNumber = 1;
    int m_sessions = 0;
};
