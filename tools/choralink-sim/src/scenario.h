#pragma once

#include "consolerooms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What the simulated installation holds when it starts: users, rooms, zones, the browse tree,
// favourites, devices and device settings. It is read from a JSON file (the shipped default is
// a resource); the running state lives in Installation.
class Scenario {
public:
    Scenario() = default;
    // Node pointers handed out by node() point into this object, so it is never copied.
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    struct Node {
        enum class Kind { Folder, Track, Station, Search };
        Kind kind = Kind::Folder;
        QString path; // ids from the source down, joined by "/"
        QString caption, info, type, icon, image, artist, popup;
        QString link; // a folder that shows the children of another node
        int duration = 0;
        bool grid = false; // children are shown as a cover grid
        bool slow = false; // answered after a busy period, like a network source
        bool needsLogin = false;
        // The one account a service that needs a login accepts; without one, any non-empty
        // user name and password are taken.
        QString loginUser, loginPassword;
        QList<Node> children;
    };
    struct Room {
        QString key, id, name, alias, power, info;
        int volume = 0;
        bool rocker = false;
        bool wlan = false;
        bool playing = false;
        QStringList queue; // node paths; folders are expanded to their tracks
        QString subtitle;  // shown under the name: the action ends in ":!:" and this text
    };
    struct Zone {
        QString key, id, name;
        QStringList rooms;
        int volume = 0;
        QString subtitle;
    };
    struct User {
        QString id, name, target;
        QStringList group;
    };
    struct Favourite {
        QString caption, type, node;
        bool folder = false;
        QList<Favourite> children;
    };
    struct Device {
        QString id, name, info;
        QString subtitle;
    };
    struct Choice {
        QString choice;
        int selected = 0;
    };
    struct Settings {
        Choice locale, wlanLatency, lanLatency, device, users, zones;
        bool multicast = false, remoteAccess = false, bluetooth = false, clientUpdate = false;
        // The one account remote access accepts; without one, any non-empty user name and
        // password are taken.
        QString remoteUser, remotePassword;
    };

    // Reads the file; on failure returns false and leaves the reason in `error`.
    bool load(const QString& fileName, QString* error);

    const Node* node(const QString& path) const;
    // Every track and station below a node, in tree order (a queue made from a folder).
    QList<const Node*> playable(const QString& path) const;
    QList<const Node*> allPlayable() const;

    QString serverName;
    QString clientId;
    QList<User> users;
    QList<Room> rooms;
    QList<Zone> zones;
    QString directRoom, directCaption;
    Node root; // its children are the sources of the home page
    QList<Favourite> favourites;
    QList<Device> devices;
    Settings settings;
    QList<ConsoleRoom> consoleRooms; // known to the debug console only

private:
    void index(const Node& node);
    static void collect(const Node& node, QList<const Node*>& out);

    QHash<QString, const Node*> m_nodes;
};
