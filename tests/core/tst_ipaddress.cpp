#include "ipaddress.h"

#include <QTest>

class TestIpAddress : public QObject {
    Q_OBJECT

private slots:
    void isValidIp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("address") << "10.0.0.5" << true;
        QTest::newRow("edges") << "0.0.0.0" << true;
        QTest::newRow("top") << "255.254.255.1" << true;
        QTest::newRow("number too large") << "192.168.1.300" << false;
        QTest::newRow("three parts") << "10.0.0" << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false;
        QTest::newRow("empty part") << "1..3.4" << false;
        QTest::newRow("letters") << "a.b.c.d" << false;
        QTest::newRow("blank") << " 1.2.3.4" << false;
        QTest::newRow("sign") << "+1.2.3.4" << false;
        QTest::newRow("host name") << "server.local" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isValidIp() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(::isValidIp(text), valid);
    }
};

QTEST_APPLESS_MAIN(TestIpAddress)
#include "tst_ipaddress.moc"
