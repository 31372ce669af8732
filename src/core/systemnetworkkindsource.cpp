/*
 * Reduces Qt's reachability and transport medium to one Kind and passes changes on through
 * kindChanged. When the constructor returns early, m_information stays null: the source then
 * counts as not reported, answers None and sends no signals.
 */
#include "systemnetworkkindsource.h"

#include <QNetworkInformation>

SystemNetworkKindSource::SystemNetworkKindSource(QObject* parent) : NetworkKindSource(parent) {
    using Feature = QNetworkInformation::Feature;
    if (!QNetworkInformation::loadDefaultBackend()) {
        return;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    if (information == nullptr ||
        !information->supports(Feature::Reachability | Feature::TransportMedium)) {
        return;
    }
    m_information = information;
    // The kind depends on both values, so either change recomputes it. The same kind can be sent
    // twice in a row, for example Wifi again when reachability goes from Local to Online.
    const auto report = [this] {
        emit kindChanged(currentKind());
    };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(information, &QNetworkInformation::transportMediumChanged, this, report);
}

NetworkKindSource::Kind SystemNetworkKindSource::currentKind() const {
    if (m_information == nullptr) {
        return Kind::None;
    }
    return kindOf(m_information->reachability(), m_information->transportMedium());
}

NetworkKindSource::Kind
SystemNetworkKindSource::kindOf(QNetworkInformation::Reachability reachability,
                                QNetworkInformation::TransportMedium medium) {
    using Medium = QNetworkInformation::TransportMedium;
    // Checked before the medium, so a disconnected Wi-Fi adapter gives None and not Wifi.
    if (reachability == QNetworkInformation::Reachability::Disconnected) {
        return Kind::None;
    }
    switch (medium) {
    case Medium::WiFi:
        return Kind::Wifi;
    case Medium::Cellular:
        return Kind::Mobile;
    case Medium::Ethernet:
    case Medium::Bluetooth:
    case Medium::Unknown:
        break;
    }
    // A wired network, or one the system does not name: the menu server may be on it.
    return Kind::Other;
}
