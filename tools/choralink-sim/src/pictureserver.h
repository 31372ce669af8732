#pragma once

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A tiny HTTP/1.0 server for the pictures the menu lines point at (covers, icons, type
// pictures) and a few plain pages (configurator, manual, sign-in). Every picture is drawn on
// request, so any name ending in ".png" exists; "/noise/N.png" is a picture of N by N random
// pixels (about 3 N² bytes).
//
// Faults, for the client's limits on pictures: "/faults/NAME.png" answers with the fault NAME
// (PictureFault), and with a list of faults given, every picture is answered with one of them,
// picked by its path. The server is written on a plain socket because the faults need one: a
// slow answer sends its bytes one by one, and a truncated one closes before the length it
// announced.
class PictureServer : public QObject {
    Q_OBJECT
public:
    // The faults by name: slow, huge (100 MiB announced and sent), huge-unannounced (sent
    // without a length), truncated, not-an-image, redirect-loop.
    static const QStringList& faultNames();

    explicit PictureServer(QStringList faults = {}, QObject* parent = nullptr);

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
    // The fault for a request path, or nothing.
    QString faultFor(const QByteArray& path) const;
    void answerWithFault(QTcpSocket* socket, const QString& fault, const QByteArray& path);

    QTcpServer m_server;
    QStringList m_faults;
};
