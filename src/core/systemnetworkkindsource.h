#pragma once

#include "networkkindsource.h"

#include <QNetworkInformation>

// The network kind from the system's network information. It counts as reported only when a
// backend loads and tells both reachability and transport medium; without one the client must
// not wait for a Wi-Fi it can never see.
class SystemNetworkKindSource : public NetworkKindSource {
    Q_OBJECT

public:
    explicit SystemNetworkKindSource(QObject* parent = nullptr);

    bool isReported() const override { return m_information != nullptr; }
    Kind currentKind() const override;

    // The kind the system's report stands for.
    static Kind kindOf(QNetworkInformation::Reachability reachability,
                       QNetworkInformation::TransportMedium medium);

private:
    QNetworkInformation* m_information = nullptr;
};
