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
    const auto report = [this] {
        emit kindChanged(currentKind());
    };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(information, &QNetworkInformation::transportMediumChanged, this, report);
}

NetworkKindSource::Kind SystemNetworkKindSource::currentKind() const {
    if (m_information == nullptr ||
        m_information->reachability() == QNetworkInformation::Reachability::Disconnected) {
        return Kind::None;
    }
    if (m_information->transportMedium() == QNetworkInformation::TransportMedium::WiFi) {
        return Kind::Wifi;
    }
    return Kind::Other;
}
