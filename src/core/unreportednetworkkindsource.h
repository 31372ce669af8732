#pragma once

#include "networkkindsource.h"

// The source of the platforms that do not report the network kind (Linux, Windows): the client
// connects whatever the network is.
class UnreportedNetworkKindSource : public NetworkKindSource {
    Q_OBJECT

public:
    using NetworkKindSource::NetworkKindSource;

    bool isReported() const override { return false; }
    Kind currentKind() const override { return Kind::Other; }
};
