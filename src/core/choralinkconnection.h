#pragma once

#include "parser.h"

#include <QLatin1StringView>
#include <QObject>
#include <QString>

#include <optional>

class ChoralinkAppModel;

// The fixed error texts a connection reports to the screens, which look them up as keys of the
// localized texts.
namespace ConnectionError {
inline constexpr QLatin1StringView noWifi{"No Wifi connection"};
inline constexpr QLatin1StringView cantConnect{"cant connect"};
inline constexpr QLatin1StringView discoveryFailed{"Discover IP-Address failed"};
inline constexpr QLatin1StringView socketException{"Socket Exception"};
inline constexpr QLatin1StringView socketError{"Socket Error"};
} // namespace ConnectionError

// What every connection to the menu server has, whatever its transport: the parser that gets
// the server's lines, the server's address, whether it is connected, and the fixed address when
// the server is not looked up. It reports to the screens through the model's callbacks, read at
// the moment of the report, so the main screen may set them after the connection exists.
//
// The parser lives as long as the connection object: a reconnection keeps it authorized and
// prepared, with its window lists.
class ChoralinkConnection : public QObject {
    Q_OBJECT

public:
    // A send that carries a password (the answer of a login dialog) is written to the console
    // without its text.
    enum class SendMode { Plain, CarriesPassword };

    ~ChoralinkConnection() override;

    // The fixed server address, or nothing for discovery. Takes effect at the next attempt.
    void setServerIp(std::optional<QString> address);
    const std::optional<QString>& staticServerIp() const { return m_staticServerIp; }

    // Host name or address of the last (or current) connection attempt.
    const QString& serverAddress() const { return m_serverAddress; }
    bool isConnected() const { return m_connected; }
    Parser& parser() { return m_parser; }
    const Parser& parser() const { return m_parser; }

    // Sends `text` and a line end when it is not empty and the link is up; otherwise nothing.
    virtual void sendAction(const QString& text, SendMode mode = SendMode::Plain) = 0;
    // Sends a bare line end.
    virtual void refresh() = 0;
    virtual void authorize() = 0;
    virtual void alive() = 0;
    virtual void back() = 0;
    // Home request; when not connected, looks the server up again instead.
    virtual void home() = 0;
    // Stops the timers; nothing is attempted until resume().
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void close() = 0;

    // What the system said about the last reported error ("Connection refused"), empty when
    // it said nothing; read while the error is reported.
    const QString& lastErrorDetail() const { return m_lastErrorDetail; }

protected:
    ChoralinkConnection(ChoralinkAppModel& model, std::optional<QString> staticServerIp,
                        QString serverAddress, QObject* parent);

    void setServerAddress(const QString& address) { m_serverAddress = address; }
    void setConnected(bool connected) { m_connected = connected; }

    void reportConnectionChanged(bool connected);
    void reportConnectionError(const QString& error, const QString& detail = {});

private:
    ChoralinkAppModel& m_model;
    Parser m_parser;
    QString m_serverAddress;
    bool m_connected = false;
    std::optional<QString> m_staticServerIp;
    QString m_lastErrorDetail;
};
