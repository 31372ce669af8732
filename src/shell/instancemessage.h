#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What a second start of the program hands to the client already running: its window comes up,
// and a server address given on the command line is taken as if typed in the settings.
struct InstanceRequest {
    std::optional<QString> server;

    bool operator==(const InstanceRequest&) const = default;
};

// The one line a second start writes to the running client, and its answer. The line comes
// from another process of any kind that found the local socket, so it is read as outside
// input: bounded in size, one JSON object with known members only, the address checked with
// the rule of the address fields.
struct InstanceMessage {
    // A request line (without its line feed) longer than this is refused unread.
    static constexpr qsizetype maxBytes = 1024;
    static constexpr QByteArrayView accepted{"ok"};
    static constexpr QByteArrayView refused{"refused"};

    // The request as one line, line feed included.
    static QByteArray encode(const InstanceRequest& request);
    // None for anything that is not a well-formed request: too long, not a JSON object, a
    // member of another name or kind, a server that is not an address.
    static std::optional<InstanceRequest> decode(QByteArrayView line);
};
