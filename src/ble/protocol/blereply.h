#pragma once

#include <QString>

// A reply of a setup device, read and sorted by what it means to the flow.
struct BleReply {
    enum class Kind {
        Unexpected,      // answers another command than the last one written: dropped
        Status,          // device-status: `technology` tells wired ("ethernet") or not
        StatusError,     // device-status: the device reports no status
        Network,         // wifi-scan: one network found
        ScanDone,        // wifi-scan: "ok", the list is complete
        ScanError,       // wifi-scan: an error text instead of networks
        Joined,          // wifi-connect: joined (also "error-already-connected")
        WrongPassphrase, // wifi-connect: "error-password"
        JoinFailed,      // wifi-connect: any other error
        Started,         // start-server or start-client succeeded
        StartFailed,     // start-server or start-client failed
    };

    Kind kind = Kind::Unexpected;
    QString cmd;
    // The "result" as text (an object as compact JSON).
    QString result;
    // wifi-connect: the joined network's name.
    QString ssid;
    // device-status.
    QString type;
    QString state;
    QString technology;
    // wifi-scan: one network.
    QString networkName;
    QString strength;
    QString networkPath;
    QString security;

    bool isWired() const;
    bool isOpenNetwork() const;
};
