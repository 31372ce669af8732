/*
 * Serves one HTTP request per connection from memory. The bytes of a request gather in a property
 * of its socket until a blank line ends the headers. A GET is then offered to faultFor(); if that
 * names a fault, answerWithFault() takes the socket over and closes it in its own way. Otherwise
 * reply() turns the path into status, type and body without touching the socket, and the
 * connection handler adds the head, writes both and closes. The pictures come from PngWriter, with
 * a colour derived from the path.
 */
#include "pictureserver.h"

#include "pngwriter.h"
#include "simlogging.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
// A picture's name stands for its content, so clients may keep it for a day, as a server that
// lets its pictures be cached says.
const QByteArray kPictureFreshness = "\r\nCache-Control: max-age=86400";

// The first match wins and the whole path is searched, so "/icons/power_off_white.png" gets the
// dark red of power_off and not white. A more specific name must therefore be tested before
// "_white".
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
    // The hash covers directory and suffix too, so equal file names in two directories usually
    // differ in colour.
    return PngWriter::colourFor(path);
}

// Title and text go into the markup as they are, so they must already be valid HTML; the callers
// in reply() pass literals.
QByteArray page(const QByteArray& title, const QByteArray& text) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
}

// A status other than 200 and 400 is worded as "Not Found", so a new status needs its own case
// here.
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

// answerWithFault() compares these names one by one and treats whatever is left as redirect-loop.
// A name added here needs a branch there, or it is answered with a redirect.
const QStringList& PictureServer::faultNames() {
    static const QStringList names{u"slow"_qs,      u"huge"_qs,         u"huge-unannounced"_qs,
                                   u"truncated"_qs, u"not-an-image"_qs, u"redirect-loop"_qs};
    return names;
}

PictureServer::PictureServer(QStringList faults, QObject* parent)
    : QObject(parent), m_faults(std::move(faults)) {
    connect(&m_server, &QTcpServer::newConnection, this, &PictureServer::onNewConnection);
}

// On failure the reason is written through `error`, which must not be null. With port 0 the system
// picks a free port, which is why the log and port() ask the server for its number.
bool PictureServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (!m_server.listen(address, port)) {
        *error = QStringLiteral("picture server: %1").arg(m_server.errorString());
        return false;
    }
    qCInfo(lcSimHttp) << "pictures on http://" + address.toString() << m_server.serverPort();
    return true;
}

// The order of the tests matters: a "/noise/" path also ends in ".png" and would be drawn as a
// disc if the general picture branch came first.
PictureServer::Reply PictureServer::reply(const QByteArray& rawPath) {
    // The query is dropped, so "/covers/a.png?x=1" is the same picture as "/covers/a.png". split()
    // returns at least one element, so first() is valid even for an empty path.
    const QByteArray path = rawPath.split('?').first();
    Reply r;
    if (path.startsWith("/noise/") && path.endsWith(".png")) {
        // 7 is the length of "/noise/" and 4 that of ".png": "/noise/500.png" has 14 characters,
        // so mid(7, 3) gives "500". A name that is not a number gives 0 and so status 404.
        const int size = path.mid(7, path.size() - 7 - 4).toInt();
        r.status = size > 0 ? 200 : 404;
        r.contentType = "image/png";
        r.body = PngWriter::noise(size);
    } else if (path.endsWith(".png") && !path.contains("..")) {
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
        // The status stays at the 404 that Reply starts with.
        r.contentType = "text/plain";
        r.body = "not found\n";
    }
    return r;
}

void PictureServer::onNewConnection() {
    // One signal may stand for several waiting connections, so the loop runs until the queue
    // returns null.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The socket belongs to the server, so without this each finished connection would stay in
        // memory until the server goes.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The request line and headers are short; answer once the header block is complete.
            if (!socket->property("request").isValid())
                socket->setProperty("request", QByteArray());
            // readyRead may deliver any fragment of the request. Keeping the bytes on the socket
            // itself lets them go with it, with no table of connections to clean up.
            QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            // A bare line feed pair is accepted as well as CRLF, so a request typed by hand works
            // too.
            if (!request.contains("\r\n\r\n") && !request.contains("\n\n")) {
                // An unfinished header block may grow to 16384 bytes; beyond that the connection
                // is dropped without an answer.
                if (request.size() > 16384)
                    socket->abort();
                return;
            }
            // trimmed() removes the carriage return: "GET /a.png HTTP/1.0" becomes three words
            // with the path at index 1. The line feed surely exists, since the end of the headers
            // was found above.
            const QList<QByteArray> words =
                request.left(request.indexOf('\n')).trimmed().split(' ');
            Reply r;
            if (words.size() >= 2 && words.at(0) == "GET") {
                // Faults apply to GET alone; a HEAD for the same path gets the head of the
                // ordinary reply.
                if (const QString fault = faultFor(words.at(1)); !fault.isEmpty()) {
                    emit requested(QString::fromUtf8(words.at(1)));
                    answerWithFault(socket, fault, words.at(1));
                    return;
                }
            }
            if (words.size() >= 2 && (words.at(0) == "GET" || words.at(0) == "HEAD")) {
                r = reply(words.at(1));
                emit requested(QString::fromUtf8(words.at(1)));
            } else {
                r.status = 400;
                r.contentType = "text/plain";
                r.body = "bad request\n";
            }
            // The optional freshness header starts with its own line break and the next piece does
            // too, so leaving it out leaves no blank line that would end the headers early.
            QByteArray head = "HTTP/1.0 " + QByteArray::number(r.status) + ' ' +
                              statusText(r.status) + "\r\nContent-Type: " + r.contentType +
                              "\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                              (r.contentType == "image/png" ? kPictureFreshness : QByteArray()) +
                              "\r\nConnection: close\r\n\r\n";
            // HEAD gets the same head as GET, including the length of the body that is left out.
            socket->write(words.value(0) == "HEAD" ? head : head + r.body);
            // Qt closes the connection after the pending bytes are written, so the answer is not
            // cut off.
            socket->disconnectFromHost();
        });
    }
}

// A "/faults/" picture path is decided by its name alone: an unknown name yields no fault, even
// when a fault list was given, and reply() then draws an ordinary picture.
QString PictureServer::faultFor(const QByteArray& rawPath) const {
    const QByteArray path = rawPath.split('?').first();
    if (path.startsWith("/faults/") && path.endsWith(".png")) {
        // 8 is the length of "/faults/" and 4 that of ".png": "/faults/slow.png" has 16
        // characters, so mid(8, 4) gives "slow".
        const QString name = QString::fromUtf8(path.mid(8, path.size() - 8 - 4));
        return faultNames().contains(name) ? name : QString();
    }
    if (m_faults.isEmpty() || !path.endsWith(".png")) {
        return {};
    }
    // The same path keeps its fault for the whole run, so a retry meets it again. With five faults
    // a hash of 17 picks index 2. The check for an empty list above prevents a division by zero.
    return m_faults.at(int(qHash(path) % size_t(m_faults.size())));
}

// Each branch writes its own head and sees to closing the socket; the caller must not write to it
// afterwards.
void PictureServer::answerWithFault(QTcpSocket* socket, const QString& fault,
                                    const QByteArray& path) {
    qCInfo(lcSimHttp).noquote() << "picture fault" << fault << "for" << path;
    const QByteArray picture = PngWriter::disc(96, {200, 40, 40}, {255, 255, 255});
    const QByteArray pngHead = "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\n";
    if (fault == u"slow") {
        // The whole picture, one byte at a time: it would take minutes.
        socket->write(pngHead + "Content-Length: " + QByteArray::number(picture.size()) +
                      "\r\nConnection: close\r\n\r\n");
        // The timer is a child of the socket, so it ends when a client leaves and the socket is
        // deleted.
        auto* drip = new QTimer(socket);
        // Captured values are constant inside the lambda; the shared pointer lets the count
        // advance from tick to tick.
        auto sent = std::make_shared<qsizetype>(0);
        connect(drip, &QTimer::timeout, socket, [socket, drip, picture, sent] {
            socket->write(picture.mid((*sent)++, 1));
            if (*sent >= picture.size()) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        // Two bytes a second: a picture of 600 bytes would take 300 seconds.
        drip->start(500);
    } else if (fault == u"huge" || fault == u"huge-unannounced") {
        // 100 MiB behind a real picture's start, written as the socket takes it, so that the
        // simulator holds only one block at a time; it stops when the client goes.
        constexpr qint64 kTotal = 100 * 1024 * 1024;
        // Without a length the body ends when the connection closes, so a client learns the size
        // only by counting what arrives.
        socket->write(pngHead +
                      (fault == u"huge" ? "Content-Length: " + QByteArray::number(kTotal) + "\r\n"
                                        : QByteArray()) +
                      "Connection: close\r\n\r\n");
        // The block is filled up with zeros to 256 KiB, so 400 of them make the 100 MiB. The
        // picture must stay smaller than the block, or the padding length turns negative.
        const QByteArray block = picture + QByteArray(256 * 1024 - picture.size(), '\0');
        auto written = std::make_shared<qint64>(0);
        const auto more = [socket, block, written] {
            // Writing pauses once four blocks, 1 MiB, wait in the socket, and bytesWritten calls
            // this again as they drain. The state check ends the loop when the client has gone.
            while (*written < kTotal && socket->bytesToWrite() < 4 * block.size() &&
                   socket->state() == QAbstractSocket::ConnectedState) {
                const qint64 n = qMin<qint64>(block.size(), kTotal - *written);
                socket->write(block.constData(), n);
                *written += n;
            }
            if (*written >= kTotal) {
                socket->disconnectFromHost();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    } else if (fault == u"truncated") {
        // The full length is announced but half the picture sent, so a client sees the connection
        // close too early.
        socket->write(pngHead + "Content-Length: " + QByteArray::number(picture.size()) +
                      "\r\nConnection: close\r\n\r\n" + picture.left(picture.size() / 2));
        socket->disconnectFromHost();
    } else if (fault == u"not-an-image") {
        // Length and status are correct here; the content alone contradicts the announced type, so
        // the failure shows up when decoding.
        const QByteArray body = "this is not a picture\n";
        socket->write(pngHead + "Content-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    } else { // redirect-loop: every answer sends the client back to the same address
        // `path` is the raw request path with its query, so the next request meets the same fault
        // again.
        socket->write("HTTP/1.0 302 Found\r\nLocation: " + path +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }
}
