#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class MprisPlayer;

// The client on a D-Bus bus (the session bus in the program) as a media player: the object
// /org/mpris/MediaPlayer2 with the interfaces org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player, under the name org.mpris.MediaPlayer2.choralink, or with the
// suffix ".instance<process id>" when another client holds that name. Every change of the
// player is announced with org.freedesktop.DBus.Properties.PropertiesChanged (the changed
// values only).
//
// Without a bus the client runs without its media controls and says so once in the log.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    struct Options {
        // The name the desktop shows for the player.
        QString identity = QStringLiteral("Choralink");
        // The desktop file the player belongs to, without ".desktop".
        QString desktopEntry = QStringLiteral("org.choralink.Choralink");
        // Brings the window to the front; quits the program.
        std::function<void()> raise;
        std::function<void()> quit;
    };

    static constexpr const char* objectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* baseName = "org.mpris.MediaPlayer2.choralink";

    MprisService(MprisPlayer& player, Options options, const QDBusConnection& bus,
                 QObject* parent = nullptr);
    ~MprisService() override;

    // Whether the player is on the bus, and the name it has there (empty when not).
    bool isPublished() const { return !m_busName.isEmpty(); }
    const QString& busName() const { return m_busName; }
    const Options& options() const { return m_options; }

    // Answers the D-Bus call being handled with "not supported" and this message.
    void refuseCall(const QString& message);

private:
    void publish();
    void announce(const QString& interface, const QVariantMap& changed);

    MprisPlayer& m_player;
    Options m_options;
    QDBusConnection m_bus;
    QString m_busName;
};
