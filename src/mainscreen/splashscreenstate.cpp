/*
 * Drives the splash screen's address entry and error panel: it validates a typed address, switches
 * between automatic lookup and a fixed address, and passes the result to the model, the connection
 * and the preferences. Connection and preferences may each be absent, and the model is updated all
 * the same. Both ways of changing the address pause the connection first. The address field is
 * refilled from the model when the stored address changes, not on every change of the connection
 * state.
 */
#include "splashscreenstate.h"

#include "applogging.h"
#include "mainwidgetstate.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkconnection.h>
#include <core/choralinkpreferences.h>
#include <core/ipaddress.h>
#include <ui/glyph.h>

#include <QStringList>

SplashScreenState::SplashScreenState(MainWidgetState& mainWidget, std::optional<bool> bleSupported,
                                     QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()),
      m_bleSupported(bleSupported) {
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this, [this] {
        syncAddressField();
        emit changed();
    });
    syncAddressField();
}

void SplashScreenState::syncAddressField() {
    const std::optional<QString>& stored = m_model.serverIp();
    // Connection changes that leave the address alone stop here, so they do not overwrite what the
    // user is typing. When the stored address is removed, the field keeps its text.
    if (stored == m_shownServerIp) {
        return;
    }
    m_shownServerIp = stored;
    if (stored) {
        m_serverIpText.setText(*stored);
    }
}

bool SplashScreenState::errorPanelVisible() const {
    return !m_model.connectionErrorString().isEmpty();
}

bool SplashScreenState::fixedAddress() const {
    return !m_model.autoIpLookup();
}

QString SplashScreenState::addressHint() const {
    return m_model.serverIp().value_or(QString(fallbackAddress));
}

QString SplashScreenState::errorTitle() const {
    return m_mainWidget.translate(u"Connection Error");
}

QString SplashScreenState::errorReason() const {
    const QString& detail = m_model.connectionErrorDetail();
    const QString& error = m_model.connectionErrorString();
    // An error "Timeout" with the detail "port closed" reads "Timeout: port closed"; without a
    // detail the error stands alone.
    return detail.isEmpty() ? error : error + QStringLiteral(": ") + detail;
}

QString SplashScreenState::setupGlyph() const {
    return Glyph::glyphText(Glyph::bluetooth);
}

bool SplashScreenState::setupButtonVisible() const {
    // A value given to the constructor, even false, takes precedence over what the main widget
    // reports.
    return errorPanelVisible() && (m_bleSupported ? *m_bleSupported : m_mainWidget.bleSupported());
}

void SplashScreenState::setFixedAddress(bool on) {
    ChoralinkConnection* connection = m_model.connection();
    // Paused before the lookup mode changes, so the connection does not go on working with the old
    // setting in the meantime.
    if (connection != nullptr) {
        connection->pause();
    }
    const bool lookup = !on;
    m_model.setAutoIpLookup(lookup);
    if (lookup) {
        m_model.resetConnectionErrorString();
    }
    m_mainWidget.animateSplashLogo(lookup);
    if (connection != nullptr) {
        if (lookup) {
            connection->resume();
            connection->setServerIp(std::nullopt);
        } else {
            // This branch does not call resume(); submitAddress() does so once a valid address is
            // entered.
            connection->setServerIp(m_model.serverIp().value_or(QString(fallbackAddress)));
        }
    }
    qCInfo(lcApp).noquote() << QStringLiteral("set autoIp prefs to ") + boolText(on);
    if (ChoralinkPreferences* preferences = m_model.preferences()) {
        preferences->setAutoIpLookup(lookup);
    }
}

bool SplashScreenState::submitAddress(const QString& text) {
    const IpAddressCheck check = checkIpAddress(text);
    const bool german = m_mainWidget.texts().locale().language() == QLocale::German;
    const QString reason = ipAddressReason(check, german, QString(fallbackAddress));
    // Handled before the validity check, so the outcome of a valid entry also replaces the reason
    // left by an earlier bad one.
    if (reason != m_addressReason) {
        m_addressReason = reason;
        emit changed();
    }
    if (check != IpAddressCheck::Valid) {
        // A bad address ends here, before the connection is paused or anything is stored, so the
        // current connection and settings stay as they are.
        return false;
    }
    ChoralinkConnection* connection = m_model.connection();
    if (connection != nullptr) {
        connection->pause();
    }
    if (ChoralinkPreferences* preferences = m_model.preferences()) {
        preferences->setServerIp(text);
    }
    m_model.setBusy(true);
    m_model.resetConnectionErrorString();
    m_mainWidget.animateSplashLogo(true);
    m_model.setServerIp(text);
    if (connection != nullptr) {
        // The address is handed over before resume(), so the connection starts again with the new
        // one.
        connection->setServerIp(text);
        connection->resume();
    }
    return true;
}

bool SplashScreenState::retry() {
    // Uses the field's present text, not the stored address, so an edited address is checked and
    // saved as well.
    return submitAddress(m_serverIpText.text());
}

void SplashScreenState::startSetup() {
    if (setupButtonVisible()) {
        m_mainWidget.navigation()->startBleConnect();
    }
}
