#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

// A tiny HTTP/1.0 server for the pictures the menu lines point at (covers, icons, type
// pictures) and a few plain pages (configurator, manual, sign-in). Every picture is drawn on
// request, so any name ending in ".png" exists.
class PictureServer : public QObject {
    Q_OBJECT
public:
    explicit PictureServer(QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }

    // Status and body for a request path; public so that tests can check it without a socket.
    struct Reply {
        int status = 404;
        QByteArray contentType;
        QByteArray body;
    };
    static Reply reply(const QByteArray& path);

signals:
    void requested(const QString& path);

private:
    void onNewConnection();

    QTcpServer m_server;
};
