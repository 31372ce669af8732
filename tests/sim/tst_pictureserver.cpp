// The picture server over loopback: every ".png" is a real PNG, pages exist, the rest is 404.

#include "pictureserver.h"
#include "pngwriter.h"

#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

// The request table runs each row against a fresh server on its own port, so no row depends on
// state left by another.
class TestPictureServer : public QObject {
    Q_OBJECT

private slots:
    void pngStructure() {
        const QByteArray png = PngWriter::disc(16, {10, 20, 30}, {200, 100, 0});
        // The fixed offsets below follow the PNG layout: 8 signature bytes, a 4-byte chunk length,
        // the type at byte 12, then width at 16 and height at 20, both big-endian.
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), 16u); // width
        QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), 16u); // height
        QVERIFY(png.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8))); // IEND with its fixed CRC
        // The colour is derived from the name, so two calls with the same name have to agree.
        QCOMPARE(PngWriter::colourFor("a").r, PngWriter::colourFor("a").r);
    }

    void requests_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("bodyStart");
        QTest::newRow("cover") << QByteArray("GET /covers/city-walk.png HTTP/1.0\r\n\r\n")
                               << QByteArray("HTTP/1.0 200 OK") << QByteArray("\x89PNG");
        // An HTTP/1.1 request with a Host header is still answered with an HTTP/1.0 status line.
        QTest::newRow("power icon")
            << QByteArray("GET /icons/power_green.png HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.0 200 OK") << QByteArray("\x89PNG");
        QTest::newRow("configurator")
            << QByteArray("GET /configurator/index.html HTTP/1.0\r\n\r\n")
            << QByteArray("HTTP/1.0 200 OK") << QByteArray("<!DOCTYPE html>");
        QTest::newRow("unknown") << QByteArray("GET /etc/passwd HTTP/1.0\r\n\r\n")
                                 << QByteArray("HTTP/1.0 404 Not Found") << QByteArray("not found");
        // The path ends in ".png" like the picture rows above, yet 404 is expected, so the suffix
        // alone does not earn a picture.
        QTest::newRow("climbing out")
            << QByteArray("GET /../x.png HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.0 404 Not Found")
            << QByteArray("not found");
        QTest::newRow("not a GET")
            << QByteArray("POST / HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.0 400 Bad Request")
            << QByteArray("bad request");
    }
    void requests() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, bodyStart);
        PictureServer server;
        QString error;
        // Port 0 lets the system pick a free port, which port() then reports to the client.
        QVERIFY2(server.listen(QHostAddress::LocalHost, 0, &error), qPrintable(error));
        // Server and client share this thread's event loop, so the client waits with QTRY.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
        socket.write(request);
        QByteArray received;
        // Connecting after the write loses nothing, because the server can answer only once the
        // event loop runs in the QTRY below.
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        // The server closing the connection marks the end of the reply, so the checks below see
        // all of it.
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        received += socket.readAll();
        QVERIFY(received.startsWith(status + "\r\n"));
        // The 4 skips the blank line's "\r\n\r\n". Without one, indexOf gives -1 and the body
        // would start at byte 3, inside the status line, which fails the bodyStart check.
        const QByteArray body = received.mid(received.indexOf("\r\n\r\n") + 4);
        QVERIFY(body.startsWith(bodyStart));
        // The trailing "\r\n" makes the number match in full, so a length of 12 is not satisfied
        // by a header saying 123.
        QVERIFY(received.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestPictureServer)
#include "tst_pictureserver.moc"
