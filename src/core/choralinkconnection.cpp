/*
 * Keeps what a connection needs whatever its transport, and passes its reports on as signals of
 * the app model instead of its own. The parser is built on that same model.
 */
#include "choralinkconnection.h"

#include "choralinkappmodel.h"
#include "logging.h"

ChoralinkConnection::ChoralinkConnection(ChoralinkAppModel& model,
                                         std::optional<QString> staticServerIp,
                                         QString serverAddress, QObject* parent)
    : QObject(parent), m_model(model), m_parser(model), m_serverAddress(std::move(serverAddress)),
      m_staticServerIp(std::move(staticServerIp)) {}

ChoralinkConnection::~ChoralinkConnection() = default;

void ChoralinkConnection::setServerIp(std::optional<QString> address) {
    qCInfo(lcConnection).noquote()
        << "Connection: setServerIp: " + address.value_or(QStringLiteral("none"));
    if (address != m_staticServerIp) {
        m_staticServerIp = std::move(address);
    }
}

// Only announces the state; the flag behind isConnected() is set separately through
// setConnected().
void ChoralinkConnection::reportConnectionChanged(bool connected) {
    emit m_model.onConnectionChanged(connected);
}

void ChoralinkConnection::reportConnectionError(const QString& error, const QString& detail) {
    // Stored before the signal, because handlers read it while the error is reported; a report
    // without detail clears the previous one.
    m_lastErrorDetail = detail;
    emit m_model.onConnectionError(error);
}
