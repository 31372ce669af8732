#pragma once

#include <QByteArray>
#include <QString>

// One command to a setup device. Every member is "" unless set.
struct BleCommand {
    QString cmd;
    QString ssid;
    QString pw;
    QString path;

    // The wire text as UTF-8: the four members in the order cmd, ssid, pw, path, every value a
    // JSON string, ", " between members and ": " after each key, no other white space.
    QByteArray toJson() const;
    // The text for the console: the wire text without the passphrase member, so neither the
    // passphrase nor its length can be read from it.
    QString logText() const;

    bool operator==(const BleCommand&) const = default;
};
