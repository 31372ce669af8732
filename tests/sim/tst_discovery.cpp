// Discovery over loopback: the answer reaches a client that shares the simulator's port, as a
// client on the same machine does, and one on a port of its own.

#include "simtestconfig.h"
#include "simulator.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));
const QByteArray kRequest("CHORALINK:DISCOVER:REQUEST");
const QByteArray kAnswer("CHORALINK:DISCOVER:ANSWER:127.0.0.1");

QList<QByteArray> received(QUdpSocket& socket) {
    QList<QByteArray> out;
    while (socket.hasPendingDatagrams())
        out.append(socket.receiveDatagram().data());
    return out;
}
} // namespace

class TestDiscovery : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Simulator> m_sim;

private slots:
    void init() {
        SimConfig config = testConfig();
        config.discovery = true;
        m_sim = std::make_unique<Simulator>(config);
        QString error;
        QVERIFY2(m_sim->start(&error), qPrintable(error));
        QVERIFY(m_sim->discoveryPort() != 0);
    }
    void cleanup() { m_sim.reset(); }

    void answersAClientOnTheSamePort() {
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress::AnyIPv4, m_sim->discoveryPort(),
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        QSignalSpy answered(m_sim.get(), &Simulator::discoveryAnswered);
        QList<QByteArray> datagrams;
        connect(&client, &QUdpSocket::readyRead, this, [&] { datagrams += received(client); });
        client.writeDatagram(kRequest, kLoopbackBroadcast, m_sim->discoveryPort());
        QTRY_VERIFY(datagrams.contains(kAnswer));
        // The client also sees its own request; the simulator saw its own answer and kept quiet.
        QVERIFY(datagrams.contains(kRequest));
        QCOMPARE(answered.count(), 1);
    }

    void answersToTheClientsPort() {
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress::AnyIPv4, 0,
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        QList<QByteArray> datagrams;
        connect(&client, &QUdpSocket::readyRead, this, [&] { datagrams += received(client); });
        client.writeDatagram(kRequest, QHostAddress::LocalHost, m_sim->discoveryPort());
        QTRY_COMPARE(datagrams, QList<QByteArray>{kAnswer});
    }

    void ignoresEverythingElse_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("an answer") << kAnswer;
        QTest::newRow("request with a line end") << kRequest + '\n';
        QTest::newRow("noise") << QByteArray("hello");
        QTest::newRow("empty") << QByteArray();
    }
    void ignoresEverythingElse() {
        QFETCH(QByteArray, datagram);
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress::AnyIPv4, 0));
        QList<QByteArray> datagrams;
        connect(&client, &QUdpSocket::readyRead, this, [&] { datagrams += received(client); });
        QSignalSpy answered(m_sim.get(), &Simulator::discoveryAnswered);
        client.writeDatagram(datagram, QHostAddress::LocalHost, m_sim->discoveryPort());
        // Only the requests after it are answered; the second answer arriving proves that the
        // simulator has handled everything sent before it.
        client.writeDatagram(kRequest, QHostAddress::LocalHost, m_sim->discoveryPort());
        QTRY_COMPARE(datagrams.size(), 1);
        client.writeDatagram(kRequest, QHostAddress::LocalHost, m_sim->discoveryPort());
        QTRY_COMPARE(datagrams.size(), 2);
        QCOMPARE(datagrams, (QList<QByteArray>{kAnswer, kAnswer}));
        QCOMPARE(answered.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
