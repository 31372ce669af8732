#include "pictureserver.h"

#include "pngwriter.h"
#include "simlogging.h"

#include <QTcpSocket>

namespace {
// A picture's name stands for its content, so clients may keep it for a day, as a server that
// lets its pictures be cached says.
const QByteArray kPictureFreshness = "\r\nCache-Control: max-age=86400";

PngWriter::Rgb iconColour(const QByteArray& path) {
    // Power icons carry their state in the name; their colour says the same.
    if (path.contains("power_green"))
        return {40, 200, 80};
    if (path.contains("power_gray"))
        return {150, 150, 150};
    if (path.contains("power_blue"))
        return {40, 90, 220};
    if (path.contains("power_off"))
        return {60, 20, 20};
    if (path.contains("_white"))
        return {255, 255, 255};
    return PngWriter::colourFor(path);
}

QByteArray page(const QByteArray& title, const QByteArray& text) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
}

QByteArray statusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    default:
        return "Not Found";
    }
}
} // namespace

PictureServer::PictureServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &PictureServer::onNewConnection);
}

bool PictureServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (!m_server.listen(address, port)) {
        *error = QStringLiteral("picture server: %1").arg(m_server.errorString());
        return false;
    }
    qCInfo(lcSimHttp) << "pictures on http://" + address.toString() << m_server.serverPort();
    return true;
}

PictureServer::Reply PictureServer::reply(const QByteArray& rawPath) {
    const QByteArray path = rawPath.split('?').first();
    Reply r;
    if (path.endsWith(".png") && !path.contains("..")) {
        const int size = path.startsWith("/covers/") ? 96 : 48;
        const PngWriter::Rgb fill =
            path.startsWith("/covers/") ? PngWriter::colourFor(path) : PngWriter::Rgb{0, 0, 0};
        r.status = 200;
        r.contentType = "image/png";
        r.body = PngWriter::disc(size, fill, iconColour(path));
    } else if (path == "/configurator/index.html") {
        r.status = 200;
        r.contentType = "text/html; charset=utf-8";
        r.body = page("Configurator", "The simulated installation has nothing to configure.");
    } else if (path == "/manual.html" || path.startsWith("/oauth/")) {
        r.status = 200;
        r.contentType = "text/html; charset=utf-8";
        r.body = path.startsWith("/oauth/")
                     ? page("Sign in", "Signing in happens in the dialog of the app.")
                     : page("Manual", "Rooms, zones and sources of the simulated installation.");
    } else {
        r.contentType = "text/plain";
        r.body = "not found\n";
    }
    return r;
}

void PictureServer::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The request line and headers are short; answer once the header block is complete.
            if (!socket->property("request").isValid())
                socket->setProperty("request", QByteArray());
            QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n") && !request.contains("\n\n")) {
                if (request.size() > 16384)
                    socket->abort();
                return;
            }
            const QList<QByteArray> words =
                request.left(request.indexOf('\n')).trimmed().split(' ');
            Reply r;
            if (words.size() >= 2 && (words.at(0) == "GET" || words.at(0) == "HEAD")) {
                r = reply(words.at(1));
                emit requested(QString::fromUtf8(words.at(1)));
            } else {
                r.status = 400;
                r.contentType = "text/plain";
                r.body = "bad request\n";
            }
            QByteArray head = "HTTP/1.0 " + QByteArray::number(r.status) + ' ' +
                              statusText(r.status) + "\r\nContent-Type: " + r.contentType +
                              "\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                              (r.contentType == "image/png" ? kPictureFreshness : QByteArray()) +
                              "\r\nConnection: close\r\n\r\n";
            socket->write(words.value(0) == "HEAD" ? head : head + r.body);
            socket->disconnectFromHost();
        });
    }
}
