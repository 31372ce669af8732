#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The address of the server's configuration page: "http://" + host + the fixed page path.
// The host comes from a discovery answer, so anything on the local network can choose it; it
// may only ever become the host of the address. Text that is not a plain host (a name, a
// dotted IPv4 address or an IPv6 address) gives no address, so it can never add a user, a
// port, a path, a query or a fragment, nor change the scheme.
class ConfiguratorUrl {
public:
    static std::optional<QUrl> forServer(const QString& serverAddress);

    // Whether `text` is a host name, a dotted IPv4 address or an IPv6 address and nothing else.
    static bool isPlainHost(const QString& text);
};
