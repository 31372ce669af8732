#include "configuratorurl.h"

#include <core/protocol.h>

#include <QHostAddress>
#include <QRegularExpression>

namespace {

bool isDottedIpv4(const QString& text) {
    static const QRegularExpression dotted(QStringLiteral(
        R"(\A(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(\.(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)){3}\z)"));
    return dotted.match(text).hasMatch();
}

bool isIpv6(const QString& text) {
    // A scope ("%eth0") names an interface of this machine; it has no place in a link.
    if (!text.contains(QLatin1Char(':')) || text.contains(QLatin1Char('%'))) {
        return false;
    }
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

bool isHostName(const QString& text) {
    // Labels of letters, digits and inner hyphens, joined by dots; no label starts or ends
    // with a hyphen and none is longer than 63 characters.
    static const QRegularExpression name(QStringLiteral(
        R"(\A(?=.{1,253}\z)[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\z)"));
    // A last label of digits only is a malformed address ("256.1.1.1", "10.1"), which
    // browsers read in their own ways; it is not taken as a name.
    static const QRegularExpression numericLast(QStringLiteral(R"((\A|\.)\d+\z)"));
    return name.match(text).hasMatch() && !numericLast.match(text).hasMatch();
}

} // namespace

bool ConfiguratorUrl::isPlainHost(const QString& text) {
    return isDottedIpv4(text) || isIpv6(text) || isHostName(text);
}

std::optional<QUrl> ConfiguratorUrl::forServer(const QString& serverAddress) {
    if (!isPlainHost(serverAddress)) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QString(Protocol::configuratorScheme));
    url.setHost(serverAddress, QUrl::StrictMode);
    url.setPath(QString(Protocol::configuratorPath), QUrl::StrictMode);
    // The host was checked above; this makes sure QUrl agrees that it is nothing but a host.
    if (!url.isValid() || url.scheme() != Protocol::configuratorScheme ||
        url.path() != Protocol::configuratorPath || url.port() != -1 || !url.userInfo().isEmpty() ||
        url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    // QUrl writes names in lower case and IPv6 addresses in their short form.
    const bool sameHost = isIpv6(serverAddress)
                              ? QHostAddress(url.host()) == QHostAddress(serverAddress)
                              : url.host().compare(serverAddress, Qt::CaseInsensitive) == 0;
    if (!sameHost) {
        return std::nullopt;
    }
    return url;
}
