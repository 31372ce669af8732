/*
 * Checks that text is accepted as an IPv4 address only in plain decimal form, with leading zeros
 * told apart from other mistakes. One table drives three functions that must agree: the
 * classification, the yes-or-no check and the reason, which is empty for a valid address alone.
 */
#include <core/ipaddress.h>

#include <QHostAddress>
#include <QTest>

class TestIpAddress : public QObject {
    Q_OBJECT

private slots:
    void checkIpAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<IpAddressCheck>("check");
        using C = IpAddressCheck;
        QTest::newRow("address") << "10.0.0.5" << C::Valid;
        QTest::newRow("edges") << "0.0.0.0" << C::Valid;
        QTest::newRow("top") << "255.254.255.1" << C::Valid;
        QTest::newRow("ten") << "192.168.1.10" << C::Valid;
        QTest::newRow("number too large") << "192.168.1.300" << C::NotAnAddress;
        QTest::newRow("three parts") << "10.0.0" << C::NotAnAddress;
        QTest::newRow("five parts") << "1.2.3.4.5" << C::NotAnAddress;
        QTest::newRow("empty part") << "1..3.4" << C::NotAnAddress;
        QTest::newRow("letters") << "a.b.c.d" << C::NotAnAddress;
        QTest::newRow("blank") << " 1.2.3.4" << C::NotAnAddress;
        QTest::newRow("sign") << "+1.2.3.4" << C::NotAnAddress;
        QTest::newRow("host name") << "server.local" << C::NotAnAddress;
        QTest::newRow("empty") << "" << C::NotAnAddress;
        // Four digits are too many for a part, even though 0010 would be ten. Only a part of at
        // most three digits, such as 010, is classed as LeadingZero.
        QTest::newRow("four digits") << "1.2.3.0010" << C::NotAnAddress;
        // Read as octal by the network library: 010 would be 8, and 08 nothing at all.
        QTest::newRow("octal ten") << "192.168.1.010" << C::LeadingZero;
        QTest::newRow("not octal") << "192.168.1.08" << C::LeadingZero;
        QTest::newRow("double zero") << "192.168.00.1" << C::LeadingZero;
        QTest::newRow("first part") << "01.2.3.4" << C::LeadingZero;
        QTest::newRow("leading zero over 255") << "1.2.3.0999" << C::NotAnAddress;
    }

    void checkIpAddress() {
        QFETCH(QString, text);
        QFETCH(IpAddressCheck, check);
        // The leading :: is needed because this test function has the same name and would hide the
        // free function.
        QCOMPARE(::checkIpAddress(text), check);
        QCOMPARE(::isValidIp(text), check == IpAddressCheck::Valid);
        // Every address taken is read by the network library as the same decimal numbers.
        if (check == IpAddressCheck::Valid) {
            QCOMPARE(QHostAddress(text).toString(), text);
        }
        // Only whether there is a reason is checked, not its wording, and the flag must make no
        // difference to that.
        const QString reason = ipAddressReason(check, false, QStringLiteral("192.168.1.8"));
        QCOMPARE(reason.isEmpty(), check == IpAddressCheck::Valid);
        QCOMPARE(ipAddressReason(check, true, QStringLiteral("192.168.1.8")).isEmpty(),
                 reason.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestIpAddress)
#include "tst_ipaddress.moc"
