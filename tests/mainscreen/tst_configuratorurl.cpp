/*
 * Feeds addresses to ConfiguratorUrl::forServer() and checks either the complete URL or that there
 * is none. Accepted addresses are compared both as text and part by part, so a piece that slipped
 * into another component would show. Refused ones must give no URL and also fail isPlainHost(),
 * which keeps the two functions in agreement.
 */
#include <mainscreen/configuratorurl.h>

#include <QTest>

// The configurator address takes the server address from the network as its host, and nothing
// else: a hostile discovery answer must not reach the scheme, the path, the port or anything
// after them.
class TestConfiguratorUrl : public QObject {
    Q_OBJECT

private slots:
    void plainHosts_data();
    void plainHosts();
    void hostileAddressesOpenNothing_data();
    void hostileAddressesOpenNothing();
};

void TestConfiguratorUrl::plainHosts_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("IPv4") << u"192.168.1.20"_qs
                          << u"http://192.168.1.20/configurator/index.html"_qs;
    QTest::newRow("IPv4 zeros") << u"0.0.0.0"_qs << u"http://0.0.0.0/configurator/index.html"_qs;
    QTest::newRow("host name") << u"choralink-server"_qs
                               << u"http://choralink-server/configurator/index.html"_qs;
    // The host comes out in lower case, so the expected text differs from the address given.
    QTest::newRow("dotted name, upper case")
        << u"Server.Local"_qs << u"http://server.local/configurator/index.html"_qs;
    // The address arrives without brackets and gets them in the URL, where they keep its colons
    // apart from a port.
    QTest::newRow("IPv6 loopback") << u"::1"_qs << u"http://[::1]/configurator/index.html"_qs;
    QTest::newRow("IPv6 link-local")
        << u"fe80::1:2"_qs << u"http://[fe80::1:2]/configurator/index.html"_qs;
}

void TestConfiguratorUrl::plainHosts() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    const std::optional<QUrl> url = ConfiguratorUrl::forServer(address);
    QVERIFY(url);
    QCOMPARE(url->toString(), expected);
    QCOMPARE(url->scheme(), u"http"_qs);
    QCOMPARE(url->path(), u"/configurator/index.html"_qs);
    // QUrl reports -1 when the URL names no port, so the default of the scheme applies.
    QCOMPARE(url->port(), -1);
    QVERIFY(url->userInfo().isEmpty());
    QVERIFY(!url->hasQuery());
    QVERIFY(!url->hasFragment());
}

void TestConfiguratorUrl::hostileAddressesOpenNothing_data() {
    QTest::addColumn<QString>("address");

    QTest::newRow("path, query and fragment") << u"evil.com/x?y#z"_qs;
    QTest::newRow("user and port") << u"a@b:99/"_qs;
    QTest::newRow("port") << u"192.168.1.20:8080"_qs;
    QTest::newRow("scheme") << u"https://evil.com"_qs;
    QTest::newRow("javascript") << u"javascript:alert(1)"_qs;
    QTest::newRow("blank inside") << u"evil com"_qs;
    QTest::newRow("leading blank") << u" 192.168.1.20"_qs;
    QTest::newRow("trailing line feed") << u"192.168.1.20\n"_qs;
    QTest::newRow("line feed inside") << u"a\nb"_qs;
    QTest::newRow("carriage return") << u"host\r"_qs;
    QTest::newRow("tab") << u"\thost"_qs;
    // An empty address gives no URL rather than one without a host.
    QTest::newRow("empty") << QString();
    QTest::newRow("backslash") << u"evil.com\\x"_qs;
    QTest::newRow("percent escape") << u"evil%2ecom"_qs;
    // Brackets belong to the URL and not to the address, so an address that brings its own is
    // refused.
    QTest::newRow("bracketed IPv6") << u"[::1]"_qs;
    // The same kind of address is accepted without a scope; the percent sign and the interface
    // name make the difference.
    QTest::newRow("IPv6 with scope") << u"fe80::1%eth0"_qs;
    // An octet ends at 255, so 256 is refused and not taken for a host name made of digits.
    QTest::newRow("IPv4 out of range") << u"192.168.1.256"_qs;
    // Some resolvers read this as 10.0.0.1. Only four full octets count as IPv4 here.
    QTest::newRow("short IPv4") << u"10.1"_qs;
    // With a leading zero some resolvers read octal, making 010 an 8, so the form is refused as
    // ambiguous.
    QTest::newRow("octal IPv4") << u"010.1.1.1"_qs;
    QTest::newRow("hex IPv4") << u"0x7f.0.0.1"_qs;
    QTest::newRow("empty label") << u"a..b"_qs;
    QTest::newRow("leading hyphen") << u"-evil"_qs;
    QTest::newRow("trailing dot") << u"evil.com."_qs;
    QTest::newRow("non-ASCII") << u"küche"_qs;
    // A DNS label holds at most 63 characters; this one has 64.
    QTest::newRow("label too long") << QString(64, u'a');
    QTest::newRow("semicolon") << u"a;b"_qs;
}

void TestConfiguratorUrl::hostileAddressesOpenNothing() {
    QFETCH(QString, address);
    QCOMPARE(ConfiguratorUrl::forServer(address), std::nullopt);
    QVERIFY(!ConfiguratorUrl::isPlainHost(address));
}

QTEST_GUILESS_MAIN(TestConfiguratorUrl)
#include "tst_configuratorurl.moc"
