#pragma once

#include "scenario.h"
#include "simtimings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// The running state of the simulated installation, shared by every client connection: power,
// volume and players of rooms and zones, favourites of every user, devices and settings. A
// change is announced with changed(); each connection then sends the windows it shows anew.
class Installation : public QObject {
    Q_OBJECT
public:
    enum class Power { Off, Standby, On };
    enum class Change { Rooms, Mixer, Queue, Player, Favourites, Settings, Devices, Users };
    Q_ENUM(Change)

    struct Alarm {
        QString time = QStringLiteral("07:00");
        QString days = QStringLiteral("0111110");
        bool on = false;
        int volume = 15;
        int source = 0;
    };
    struct Player {
        QList<const Scenario::Node*> queue;
        int index = -1;
        bool playing = false;
        int position = 0;
        bool shuffle = false;
        bool repeat = false;
        const Scenario::Node* current() const {
            return index >= 0 && index < queue.size() ? queue.at(index) : nullptr;
        }
    };
    struct Target {
        QString key, id, name, alias, info;
        QString subtitle; // the entry's second line
        bool zone = false;
        Power power = Power::Off;
        int volume = 0;
        bool muted = false;
        bool rocker = false;
        bool wlan = false;
        Player player;
        QList<Alarm> alarms;
        bool bluetooth = false;
        bool pairing = false;
        bool loudness = false;
        int bass = 0;
        int balance = 0;
        QStringList rooms; // member room keys of a zone
        QString marker() const { return (zone ? QStringLiteral("#Z") : QStringLiteral("#R")) + id; }
    };
    struct User {
        QString id, name, target;
        QStringList group;
        QList<Scenario::Favourite> favourites;
        bool streamingSignedIn = false;
        QString marker() const { return QStringLiteral("#U") + id; }
        QString favouritesMarker() const { return QStringLiteral("#Y") + id; }
    };

    Installation(const SimTimings& timings, QObject* parent = nullptr);

    bool load(const QString& scenarioFile, QString* error);
    const Scenario& scenario() const { return m_scenario; }

    QList<Target>& rooms() { return m_rooms; }
    const QList<Target>& rooms() const { return m_rooms; }
    QList<Target>& zones() { return m_zones; }
    QList<User>& users() { return m_users; }
    QList<Scenario::Device>& devices() { return m_devices; }
    Scenario::Settings& settings() { return m_settings; }
    // How often a device restart was asked for.
    int restarts() const { return m_restarts; }
    void countRestart() { ++m_restarts; }
    const Target* directRoom() const;

    // Looks up "#R..." / "#Z..." markers and scenario keys.
    Target* target(const QString& markerOrKey);
    User* user(const QString& idOrMarker);

    // Icon state of a room or zone: a zone is as awake as its most awake room.
    Power powerOf(const Target& target) const;
    bool isPlaying(const Target& target) const;
    void togglePower(Target& target);
    void setPower(Target& target, Power power);

    void setVolume(Target& target, int volume);
    void toggleMute(Target& target);

    void play(Target& target, const QList<const Scenario::Node*>& queue, int index);
    void playPause(Target& target);
    void next(Target& target);
    void previous(Target& target);
    void seek(Target& target, int seconds);
    void toggleShuffle(Target& target);
    void toggleRepeat(Target& target);

    // Announces a change that a command made directly to the state.
    void announce(Change change, const QString& marker = {}) { emit changed(change, marker); }

signals:
    void changed(Installation::Change change, const QString& marker);

private:
    void tick();
    QList<Target*> membersOf(const Target& target);

    SimTimings m_timings;
    Scenario m_scenario;
    QList<Target> m_rooms;
    QList<Target> m_zones;
    QList<User> m_users;
    QList<Scenario::Device> m_devices;
    Scenario::Settings m_settings;
    int m_restarts = 0;
    QTimer m_playerTimer;
};
