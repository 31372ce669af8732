#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

class DebugConsole;

// One connection to the debug console. Lines end in "\r\n" both ways; a command is a menu
// number or a room alias followed by ":debug:audio:on", ":off" or ":clear".
class ConsoleSession : public QObject {
    Q_OBJECT
public:
    ConsoleSession(QTcpSocket* socket, DebugConsole& console, QObject* parent = nullptr);
    // Ends the connection at once; the session goes with it.
    void close();

signals:
    void commandReceived(const QString& command);

private:
    void onReadyRead();
    void onLine(const QByteArray& line);
    void report();
    void writeLine(const QByteArray& line);

    QTcpSocket* m_socket;
    DebugConsole& m_console;
    QByteArray m_buffer;
    QSet<QByteArray> m_streaming; // aliases whose statistics this connection receives
    QTimer m_reportTimer;
    bool m_verbose = false;
};
