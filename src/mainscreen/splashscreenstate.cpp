#include "splashscreenstate.h"

#include "applogging.h"
#include "choralinkappmodel.h"
#include "choralinkconnection.h"
#include "choralinkpreferences.h"
#include "glyph.h"
#include "ipaddress.h"
#include "mainwidgetstate.h"

#include <QStringList>

SplashScreenState::SplashScreenState(MainWidgetState& mainWidget, bool bleSupported,
                                     QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()),
      m_bleSupported(bleSupported) {
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this,
            &SplashScreenState::changed);
}

bool SplashScreenState::errorPanelVisible() const {
    return !m_model.connectionErrorString.isEmpty();
}

bool SplashScreenState::fixedAddress() const {
    return !m_model.autoIpLookup;
}

QString SplashScreenState::addressHint() const {
    return m_model.serverIp.value_or(QString(fallbackAddress));
}

QString SplashScreenState::errorTitle() const {
    return m_mainWidget.translate(u"Connection Error");
}

QString SplashScreenState::errorReason() const {
    const QString& detail = m_model.connectionErrorDetail;
    return detail.isEmpty() ? m_model.connectionErrorString
                            : m_model.connectionErrorString + QStringLiteral(": ") + detail;
}

QString SplashScreenState::setupGlyph() const {
    return Glyph::glyphText(Glyph::bluetooth);
}

bool SplashScreenState::setupButtonVisible() const {
    return m_bleSupported && errorPanelVisible();
}

void SplashScreenState::setFixedAddress(bool on) {
    ChoralinkConnection* connection = m_model.connection.get();
    if (connection != nullptr) {
        connection->pause();
    }
    m_model.autoIpLookup = !on;
    if (m_model.autoIpLookup) {
        m_model.resetConnectionErrorString();
    }
    m_model.notify(ChoralinkAppModel::StateGroup::Connection |
                   ChoralinkAppModel::StateGroup::Browse);
    m_mainWidget.animateSplashLogo(m_model.autoIpLookup);
    if (connection != nullptr) {
        if (m_model.autoIpLookup) {
            connection->resume();
            connection->setServerIp(std::nullopt);
        } else {
            connection->setServerIp(m_model.serverIp.value_or(QString(fallbackAddress)));
        }
    }
    qCInfo(lcApp).noquote() << QStringLiteral("set autoIp prefs to ") +
                                   (on ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_model.preferences != nullptr) {
        m_model.preferences->setAutoIpLookup(m_model.autoIpLookup);
    }
}

bool SplashScreenState::submitAddress(const QString& text) {
    const IpAddressCheck check = checkIpAddress(text);
    const bool german = m_mainWidget.texts().locale().language() == QLocale::German;
    const QString reason = ipAddressReason(check, german, QString(fallbackAddress));
    if (reason != m_addressReason) {
        m_addressReason = reason;
        emit changed();
    }
    if (check != IpAddressCheck::Valid) {
        return false;
    }
    ChoralinkConnection* connection = m_model.connection.get();
    if (connection != nullptr) {
        connection->pause();
    }
    if (m_model.preferences != nullptr) {
        m_model.preferences->setServerIp(text);
    }
    m_model.busy = true;
    m_model.resetConnectionErrorString();
    m_model.notify(ChoralinkAppModel::StateGroup::Connection |
                   ChoralinkAppModel::StateGroup::Browse);
    m_mainWidget.animateSplashLogo(true);
    m_model.serverIp = text;
    if (connection != nullptr) {
        connection->setServerIp(text);
        connection->resume();
    }
    return true;
}

void SplashScreenState::startSetup() {
    if (setupButtonVisible()) {
        m_mainWidget.navigation()->startBleConnect();
    }
}
