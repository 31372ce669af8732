#include "splashscreenstate.h"

#include "applogging.h"
#include "choralinkappmodel.h"
#include "choralinkconnection.h"
#include "choralinkpreferences.h"
#include "mainwidgetstate.h"

#include <QStringList>

SplashScreenState::SplashScreenState(MainWidgetState& mainWidget, bool bleSupported,
                                     QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()),
      m_bleSupported(bleSupported) {
    connect(&m_model, &ChoralinkAppModel::stateChanged, this, &SplashScreenState::changed);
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

bool SplashScreenState::setupButtonVisible() const {
    return m_bleSupported && errorPanelVisible();
}

bool SplashScreenState::isValidIp(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return false;
    }
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) {
            return false;
        }
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
        }
        if (part.toInt() > 255) {
            return false;
        }
    }
    return true;
}

void SplashScreenState::setFixedAddress(bool on) {
    ChoralinkConnection* connection = m_model.connection.get();
    if (connection != nullptr) {
        connection->pause();
    }
    m_model.autoIpLookup = !on;
    if (m_model.autoIpLookup) {
        m_model.connectionErrorString.clear();
    }
    emit m_model.stateChanged();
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
    if (!isValidIp(text)) {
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
    m_model.connectionErrorString.clear();
    emit m_model.stateChanged();
    m_mainWidget.animateSplashLogo(true);
    m_model.serverIp = text;
    if (connection != nullptr) {
        connection->setServerIp(text);
        connection->resume();
    }
    return true;
}
