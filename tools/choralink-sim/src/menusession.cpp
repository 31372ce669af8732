/*
 * Plays the server's side of a line-based menu protocol for one client. Incoming bytes are cut
 * into lines, checked for authorization and matched against a table of patterns, whose handlers
 * change the session's own view or the installation shared by the sessions. Changes to the
 * installation come back as a signal, so the client that caused one and the others are updated
 * along the same path. They are passed on only after an empty line has asked for the start state.
 * Slow answers run later from timers, between a busy line and its end.
 */
#include "menusession.h"

#include "commandmask.h"
#include "simlogging.h"

#include <QTimer>

namespace {
const QString kRequestAuthorize = QStringLiteral("request_authorize");
const QString kEchoAlive = QStringLiteral("echo_alive");
const QStringList kSearchFilters{QStringLiteral("tracks"), QStringLiteral("albums"),
                                 QStringLiteral("artists"), QStringLiteral("playlists")};
} // namespace

MenuSession::MenuSession(QTcpSocket* socket, Installation& installation, const SimConfig& config,
                         const QString& baseUrl, int number, QObject* parent)
    : QObject(parent), m_socket(socket), m_inst(installation), m_config(config),
      m_builder(installation, config.faults.bigWindowEntries),
      m_writer(socket, config.faults, config.timings), m_number(number) {
    m_builder.baseUrl = baseUrl;
    m_builder.setBigWindowCovers(config.faults.bigWindowPaged);
    m_builder.setUsersOffline(config.usersOffline);
    m_builder.setDevicesWindow(config.devicesWindow);
    // The session takes over the socket, so the socket is freed together with it.
    m_socket->setParent(this);
    // There must be at least one user, and at least one room if that user's target is not found:
    // first() on an empty list is undefined.
    const Installation::User& first = m_inst.users().first();
    m_userId = first.id;
    if (const Installation::Target* t = m_inst.target(first.target))
        m_targetMarker = t->marker();
    else
        m_targetMarker = m_inst.rooms().first().marker();
    addRoutes();

    connect(m_socket, &QTcpSocket::readyRead, this, &MenuSession::onReadyRead);
    // This one signal covers a client that leaves, close() and the abort on an overlong line, so
    // finished is how the server learns of each ending.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        qCInfo(lcSimMenu) << "session" << m_number << "closed";
        emit finished(m_number);
    });
    connect(&m_inst, &Installation::changed, this, &MenuSession::onInstallationChanged);
    connect(&m_writer, &LineWriter::lineWritten, this,
            [this](const QByteArray& line) { emit lineSent(m_number, line); });
}

// The builder keeps its own window settings, so new faults have to reach the config, the builder
// and the writer. Windows already sent stay as they are.
void MenuSession::setFaults(const SimFaults& faults) {
    m_config.faults = faults;
    m_builder.setBigWindowEntries(faults.bigWindowEntries);
    m_builder.setBigWindowCovers(faults.bigWindowPaged);
    m_writer.setFaults(faults);
}

void MenuSession::close() {
    qCInfo(lcSimMenu) << "session" << m_number << "closed by the server";
    m_socket->disconnectFromHost();
}

// TCP keeps no line borders, so one call may bring half a command or several. Complete lines are
// handled in order, and a rest without a line end stays in m_buffer until more bytes come.
void MenuSession::onReadyRead() {
    m_buffer.append(m_socket->readAll());
    // Commands are short; a peer that sends endless bytes without a line end is not a client.
    constexpr qsizetype maxLine = 64 * 1024;
    // Both conditions are needed: a large batch of short commands may pass 64 KiB and is still
    // worked through, since it holds line ends.
    if (m_buffer.size() > maxLine && m_buffer.indexOf('\n') < 0) {
        qCWarning(lcSimMenu) << "session" << m_number << "line too long, connection closed";
        m_buffer.clear();
        m_socket->abort();
        return;
    }
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_buffer.constData(), end);
        // The line is taken out before it is handled, so the buffer already holds only what
        // follows. A carriage return is not removed and would keep the exact comparisons in onLine
        // from matching.
        m_buffer.remove(0, end + 1);
        onLine(line);
        if (m_writer.dropped())
            return;
    }
}

// The order of the tests matters: the authorization request comes before the gate that refuses
// everything else, and the fixed lines come before the command table. A repeated authorization
// request is simply answered again.
void MenuSession::onLine(const QString& line) {
    // Whole commands reach the log and the signals in masked form; the raw line is used for
    // matching only.
    const QString shown = CommandMask::mask(line);
    emit commandReceived(m_number, shown);

    if (line == kRequestAuthorize) {
        if (m_config.faults.refuseAuthorization) {
            qCInfo(lcSimMenu) << "session" << m_number << "authorization refused (fault switch)";
            // Written straight to the socket, so the writer neither counts nor damages this answer
            // and lineSent does not report it. The connection stays open, but m_authorized is not
            // set and a new client's later lines are refused.
            m_socket->write(ServerLine::refused() + '\n');
            return;
        }
        qCInfo(lcSimMenu) << "session" << m_number << "authorized";
        m_authorized = true;
        m_writer.writeLine(ServerLine::authorized());
        return;
    }
    if (!m_authorized) {
        // A real server says nothing before authorization; the line is only logged.
        qCWarning(lcSimMenu) << "session" << m_number << "refused before authorization:" << shown;
        emit lineRefused(m_number, shown);
        return;
    }
    if (line == kEchoAlive) {
        qCDebug(lcSimMenu) << "session" << m_number << "keep-alive";
        if (m_config.faults.ignoreKeepAlive)
            return;
        m_writer.writeLine(ServerLine::keepAliveAnswer());
        return;
    }
    if (line.isEmpty()) {
        qCInfo(lcSimMenu) << "session" << m_number << "sends its start state";
        sendStartState();
        return;
    }
    qCInfo(lcSimMenu).noquote() << "session" << m_number << "command:" << shown;
    handleCommand(line);
}

// Tries the routes in the order they were added and stops at the first match, even if its handler
// then finds nothing to do. The route for ":!:" texts calls this again with the shortened command.
void MenuSession::handleCommand(const QString& command) {
    for (const Route& r : std::as_const(m_routes)) {
        const QRegularExpressionMatch m = r.pattern.match(command);
        if (m.hasMatch()) {
            r.handler(m);
            return;
        }
    }
    qCWarning(lcSimMenu).noquote()
        << "session" << m_number << "unknown command ignored:" << CommandMask::mask(command);
    emit unknownCommand(m_number, CommandMask::mask(command));
}

// Capture numbers in a handler count the brackets in the route's pattern, those of the shared
// target and pos parts included. A narrow pattern must be added before a wide one that also fits
// the same command.
void MenuSession::route(const QString& pattern, Handler handler) {
    m_routes.append(Route{QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')),
                          std::move(handler)});
}

// ---------------------------------------------------------------------------------------------
// Output

void MenuSession::send(const ServerLine& line) {
    m_writer.writeLine(line.toJson());
}

// The client gets the entry count first, then the entries, then publish. With paged set, a list
// longer than pageSize is remembered in m_paged and only one page of it goes out now.
void MenuSession::sendWindow(const MenuWindow& window, bool paged) {
    const int count = window.next();
    send(ServerLine::prepare(window.number, count, m_builder.baseUrl));
    if (!paged || count <= m_config.pageSize) {
        // Forgets an earlier long list of the same window; a late paging report would otherwise
        // send entries of the old content.
        m_paged.remove(window.number);
        for (const ServerLine& entry : window.entries)
            send(entry);
        send(ServerLine::publish(window.number, window.popup, window.scrollId));
        return;
    }
    // A long list: the client gets the full count at once but only the first page of entries;
    // further pages follow its "menu:paging" reports.
    PagedWindow& p = m_paged[window.number];
    p.entries = window.entries;
    p.sent = QList<bool>(count, false);
    p.popup = window.popup;
    const int scroll = window.scrollId.isEmpty() ? 0 : window.scrollId.toInt();
    // The first page starts at the scroll position if that lies beyond page one. With pageSize 50,
    // 130 entries and scroll 120, entries 120 to 129 are sent; with scroll 30 it starts at 0,
    // since entry 30 is in that page anyway.
    const int first = scroll >= m_config.pageSize ? scroll : 0;
    for (int i = 0; i < qMin(m_config.pageSize, count - first); ++i) {
        p.sent[first + i] = true;
        send(p.entries.at(first + i));
    }
    send(ServerLine::publish(window.number, window.popup, window.scrollId));
}

// Sends up to one page from first on, leaving out entries already sent. With pageSize 50, 120
// entries and 0 to 49 sent, a report for 40 brings 50 to 89, and one for 90 then brings 90 to 119.
// If nothing new goes out, there is no publish either. A window that is not in m_paged is ignored.
void MenuSession::sendPage(const QString& window, int first) {
    auto it = m_paged.find(window);
    if (it == m_paged.end())
        return;
    PagedWindow& p = *it;
    bool any = false;
    const int end = qMin(static_cast<int>(p.entries.size()), first + m_config.pageSize);
    for (int i = qMax(0, first); i < end; ++i) {
        if (p.sent.at(i))
            continue;
        p.sent[i] = true;
        send(p.entries.at(i));
        any = true;
    }
    if (any)
        send(ServerLine::publish(window, p.popup));
}

void MenuSession::sendPlayer() {
    send(m_builder.player(target()));
}

void MenuSession::sendQueue() {
    sendWindow(m_builder.queue(target()), true);
    send(ServerLine::artwork(m_builder.artwork(target())));
}

// m_favouriteFolder is -1 for the top level, otherwise the index of the open folder counted from
// 0. The browse page is not sent again here.
void MenuSession::sendFavourites() {
    send(ServerLine::favoritePath(m_builder.favouritesCaption(user(), m_favouriteFolder)));
    sendWindow(m_builder.favourites(user(), m_favouriteFolder, target()));
}

// Sends the windows in a fixed order and then goes home. A client may ask for this again at any
// time, which repeats everything and also resets the browse path.
void MenuSession::sendStartState() {
    // Set before anything is sent: from here on onInstallationChanged passes changes to this
    // client.
    m_started = true;
    if (m_config.faults.longLineBytes > 0)
        send(ServerLine::pathOfSize(m_config.faults.longLineBytes));
    sendWindow(m_builder.users(user()));
    sendWindow(m_builder.rooms(m_targetMarker));
    sendWindow(m_builder.mixer(target()));
    sendWindow(m_builder.queue(target()), true);
    sendWindow(m_builder.zones(m_targetMarker));
    sendFavourites();
    sendWindow(m_builder.devices());
    sendWindow(m_builder.settings());
    sendWindow(m_builder.group(user()));
    sendPlayer();
    send(ServerLine::artwork(m_builder.artwork(target())));
    send(ServerLine::busy(false));
    goHome();
    if (m_config.faults.bigWindowAtStart && m_config.faults.bigWindowEntries > 0) {
        m_view = View::Bench;
        send(ServerLine::path(QStringLiteral("Benchmark")));
        sendWindow(m_builder.bigWindow(user()), m_config.faults.bigWindowPaged);
    }
}

// Sends the path line and the browse window for m_view as it stands at the time of the call.
// Callers therefore set m_view and its data first, and a delayed call shows the page that is
// current by then.
void MenuSession::sendCurrentBrowse() {
    switch (m_view) {
    case View::Home:
    case View::Favourites:
        send(ServerLine::path(QStringLiteral("Home")));
        sendWindow(m_builder.home(user()), true);
        return;
    case View::Node:
        // The stack is never empty in the Node view: browseTo appends before it sets the view, and
        // goBack removes a path only if another remains.
        if (const Scenario::Node* n = m_inst.scenario().node(m_browseStack.last())) {
            send(ServerLine::path(n->caption));
            sendWindow(m_builder.browse(user(), *n), true);
        }
        return;
    case View::Search:
        send(ServerLine::path(QStringLiteral("Search: ") + m_searchText));
        sendWindow(m_builder.searchResults(user(), m_searchText, m_searchFilter), true);
        return;
    case View::Queue:
        send(ServerLine::path(QStringLiteral("Playlist")));
        sendWindow(m_builder.queueAsBrowseList(target()), true);
        return;
    case View::Bench:
        send(ServerLine::path(QStringLiteral("Benchmark")));
        sendWindow(m_builder.bigWindow(user()), m_config.faults.bigWindowPaged);
        return;
    case View::Dialogs:
        send(ServerLine::path(QStringLiteral("Dialogs")));
        sendWindow(m_gallery.page(user(), target()));
        return;
    }
}

// Reports busy, runs work after busyMs and then lifts the busy state. The work outlives the
// calling function, so it must hold copies and look up users and rooms again; references to locals
// would dangle. If the session is destroyed first, the timer does not fire.
void MenuSession::slowly(const std::function<void()>& work) {
    send(ServerLine::busy(true));
    QTimer::singleShot(m_config.timings.busyMs, this, [this, work] {
        work();
        send(ServerLine::busy(false));
    });
}

// Changes made by this client and by others arrive here alike, since the sessions share one
// installation. Queue, player and favourites are sent only if the marker names this session's room
// or user; rooms, settings, devices and users concern every started session.
void MenuSession::onInstallationChanged(Installation::Change change, const QString& marker) {
    if (!m_started || m_writer.dropped())
        return;
    const Installation::Target& active = target();
    switch (change) {
    case Installation::Change::Rooms:
        sendWindow(m_builder.rooms(m_targetMarker));
        sendWindow(m_builder.zones(m_targetMarker));
        return;
    case Installation::Change::Mixer:
        if (m_config.timings.mixerAnswerMs > 0) {
            // The marker is captured by value and compared again when the timer fires, because the
            // client may have picked another room while the answer waited.
            QTimer::singleShot(m_config.timings.mixerAnswerMs, this,
                               [this, marker] { sendMixerChange(marker); });
        } else {
            sendMixerChange(marker);
        }
        return;
    case Installation::Change::Queue:
        if (marker == active.marker())
            sendQueue();
        return;
    case Installation::Change::Player:
        if (marker == active.marker())
            sendPlayer();
        return;
    case Installation::Change::Favourites:
        if (marker == user().favouritesMarker())
            sendFavourites();
        return;
    case Installation::Change::Settings:
        sendWindow(m_builder.settings());
        return;
    case Installation::Change::Devices:
        sendWindow(m_builder.devices());
        return;
    case Installation::Change::Users:
        sendWindow(m_builder.users(user()));
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// State lookups

Installation::User& MenuSession::user() {
    // Looked up at each call instead of kept as a pointer, as reordering moves the users within
    // the list. An unknown id falls back to the first user, so the list must hold at least one.
    if (Installation::User* u = m_inst.user(m_userId))
        return *u;
    return m_inst.users().first();
}

// An unknown marker gives the first room, so there must be one. The reference is good only until
// the lists are changed or reordered.
Installation::Target& MenuSession::target() {
    if (Installation::Target* t = m_inst.target(m_targetMarker))
        return *t;
    return m_inst.rooms().first();
}

// For markers that come from a client. An unknown one is logged and gives null, which callers have
// to test; unlike target() there is no fallback, so a mistyped command does not act on another
// room.
Installation::Target* MenuSession::targetFor(const QString& marker) {
    Installation::Target* t = m_inst.target(marker);
    if (!t)
        qCWarning(lcSimMenu) << "session" << m_number << "no room or zone" << marker;
    return t;
}

Installation::User* MenuSession::userFor(const QString& id) {
    Installation::User* u = m_inst.user(id);
    if (!u)
        qCWarning(lcSimMenu) << "session" << m_number << "no user" << id;
    return u;
}

// Finds a favourite by its position, counted from 1, with a dot for a place inside a folder: "3.2"
// takes index 2 at the top, which must be a folder, and returns its child at index 1. Position 0
// becomes -1 and gives null. list and index are optional and set only on success; they and the
// result are valid until the list changes.
Scenario::Favourite* MenuSession::favourite(Installation::User& u, const QString& position,
                                            QList<Scenario::Favourite>** list, int* index) {
    const QStringList parts = position.split(QLatin1Char('.'));
    QList<Scenario::Favourite>* current = &u.favourites;
    int i = parts.first().toInt() - 1;
    if (parts.size() == 2) {
        if (i < 0 || i >= current->size() || !(*current)[i].folder)
            return nullptr;
        current = &(*current)[i].children;
        i = parts.at(1).toInt() - 1;
    }
    if (i < 0 || i >= current->size())
        return nullptr;
    if (list)
        *list = current;
    if (index)
        *index = i;
    return &(*current)[i];
}

// ---------------------------------------------------------------------------------------------
// Navigation

void MenuSession::goHome() {
    m_browseStack.clear();
    m_view = View::Home;
    m_favouriteFolder = -1;
    sendCurrentBrowse();
}

// In the favourites, back closes the folder and stays in that view. In a browse path it drops the
// last step, so "a" followed by "a/b" returns to "a"; with a single step left, or in the other
// views, it goes home.
void MenuSession::goBack() {
    if (m_view == View::Favourites) {
        m_favouriteFolder = -1;
        sendFavourites();
        return;
    }
    if (m_view == View::Node && m_browseStack.size() > 1) {
        m_browseStack.removeLast();
        sendCurrentBrowse();
        return;
    }
    goHome();
}

// What the path leads to decides what happens. The cases for search, playable entries and a
// missing sign-in return before m_view and the stack change, so the page on show remains the
// current one.
void MenuSession::browseTo(const QString& path) {
    if (path == QLatin1String("bench") && m_config.faults.bigWindowEntries > 0) {
        m_view = View::Bench;
        sendCurrentBrowse();
        return;
    }
    const Scenario::Node* node = m_inst.scenario().node(path);
    if (!node) {
        sendToast(QStringLiteral("Not found: ") + path);
        return;
    }
    if (node->kind == Scenario::Node::Kind::Search) {
        // No new page: the prompt in the popup window tells the client where to send the text.
        sendWindow(m_builder.searchPrompt(user()));
        return;
    }
    if (node->kind != Scenario::Node::Kind::Folder) {
        onStream(m_userId, path);
        return;
    }
    // The part before the first slash is the source, whose sign-in and slowness count for
    // everything below it: "a/b/c" asks node "a".
    const QString source = path.section(QLatin1Char('/'), 0, 0);
    const Scenario::Node* sourceNode = m_inst.scenario().node(source);
    if (sourceNode && sourceNode->needsLogin && !user().streamingSignedIn) {
        slowly([this, sourceNode] { sendWindow(m_builder.loginPopup(user(), *sourceNode)); });
        return;
    }
    // Going into a child keeps the path; anything else starts a new one from its source.
    if (m_view != View::Node || m_browseStack.isEmpty() ||
        !path.startsWith(m_browseStack.last() + QLatin1Char('/')))
        m_browseStack.clear();
    // From "a" to "a/b" the stack becomes "a", "a/b". Opening "a" again, or "c", has emptied it
    // above, so back leads home from there. The slash in the test keeps "ab" from counting as a
    // child of "a".
    m_browseStack.append(path);
    m_view = View::Node;
    if (node->slow || (sourceNode && sourceNode->slow))
        slowly([this] { sendCurrentBrowse(); });
    else
        sendCurrentBrowse();
}

// Resends the windows that depend on the user or the room and leaves the browse page alone. The
// room follows the user's stored target; if that is not found, the current room is kept.
void MenuSession::selectUser(const QString& id) {
    Installation::User* u = userFor(id);
    if (!u)
        return;
    m_userId = u->id;
    if (const Installation::Target* t = m_inst.target(u->target))
        m_targetMarker = t->marker();
    m_favouriteFolder = -1;
    sendWindow(m_builder.users(user()));
    sendWindow(m_builder.rooms(m_targetMarker));
    sendWindow(m_builder.zones(m_targetMarker));
    sendWindow(m_builder.mixer(target()));
    sendQueue();
    sendWindow(m_builder.group(user()));
    sendFavourites();
    sendPlayer();
}

void MenuSession::selectTarget(const QString& marker) {
    Installation::Target* t = targetFor(marker);
    if (!t)
        return;
    m_targetMarker = t->marker();
    // Kept in the shared user, not just in this session: selectUser takes the room from here when
    // any session picks that user.
    user().target = t->key;
    sendWindow(m_builder.rooms(m_targetMarker));
    sendWindow(m_builder.zones(m_targetMarker));
    sendWindow(m_builder.mixer(*t));
    sendQueue();
    sendPlayer();
    if (m_view == View::Favourites)
        sendFavourites(); // the playing mark follows the room
}

// ---------------------------------------------------------------------------------------------
// Commands. The texts are the ones WindowBuilder puts into the entries, plus the few fixed
// commands and suffixes of the client. The first pattern that matches decides.

void MenuSession::addRoutes() {
    // A room or zone marker. The name part takes no colon, so it ends where suffixes such as
    // ":power" begin.
    const QString target = QStringLiteral("(#[RZ][\\w-]+)");
    const QString pos = QStringLiteral("(\\d+(?:\\.\\d+)?)");

    route(QStringLiteral("menu:home"), [this](const auto&) { goHome(); });
    route(QStringLiteral("menu:back"), [this](const auto&) { goBack(); });
    route(QStringLiteral("menu:paging:(\\d+):(\\d+)"),
          [this](const auto& m) { sendPage(m.captured(1), m.captured(2).toInt()); });
    route(QStringLiteral("menu:off:user"), [this](const auto&) {
        for (const QString& key : user().group) {
            if (Installation::Target* t = m_inst.target(key))
                m_inst.setPower(*t, Installation::Power::Standby);
        }
        m_inst.setPower(this->target(), Installation::Power::Standby);
        m_inst.announce(Installation::Change::Rooms);
        m_inst.announce(Installation::Change::Player, this->target().marker());
    });
    route(QStringLiteral("menu:off:system"), [this](const auto&) {
        for (Installation::Target& t : m_inst.rooms())
            m_inst.setPower(t, Installation::Power::Off);
        for (Installation::Target& t : m_inst.zones())
            t.player.playing = false;
        m_inst.announce(Installation::Change::Rooms);
        m_inst.announce(Installation::Change::Player, this->target().marker());
    });

    // Users, rooms and zones. An entry with a second line carries ":!:" and its text after its
    // marker; the command is the same without them.
    route(QStringLiteral("(menu:(?:user|room|zone|direct|device):#?[\\w-]+):!:[^:]*"),
          [this](const auto& m) { handleCommand(m.captured(1)); });
    route(QStringLiteral("menu:(user|room|zone):drag:(#[URZ][\\w-]+):(\\d+)"),
          [this](const auto& m) { onReorder(m); });
    route(QStringLiteral("menu:user:#U([\\w-]+):popup"), [this](const auto& m) {
        if (Installation::User* u = userFor(m.captured(1)))
            sendWindow(m_builder.userPopup(*u));
    });
    route(QStringLiteral("menu:user:#U([\\w-]+)"),
          [this](const auto& m) { selectUser(m.captured(1)); });
    route(QStringLiteral("menu:(?:room|zone):") + target + QStringLiteral(":power"),
          [this](const auto& m) {
              if (Installation::Target* t = targetFor(m.captured(1)))
                  m_inst.togglePower(*t);
          });
    route(QStringLiteral("menu:(?:room|zone):") + target + QStringLiteral(":popup"),
          [this](const auto& m) {
              if (Installation::Target* t = targetFor(m.captured(1)))
                  sendWindow(m_builder.targetPopup(*t));
          });
    route(QStringLiteral("menu:(?:room|zone|direct):") + target,
          [this](const auto& m) { selectTarget(m.captured(1)); });
    route(QStringLiteral("(#R.{13}):reboot"), [this](const auto& m) {
        Installation::Target* t = targetFor(m.captured(1));
        if (!t)
            return;
        t->info = QStringLiteral("Reboot");
        m_inst.announce(Installation::Change::Rooms);
        const QString marker = t->marker();
        // The installation is the timer's context, so the reboot text is cleared even if this
        // client has left by then. The room is found again by marker, since the list may have been
        // reordered.
        Installation* inst = &m_inst;
        QTimer::singleShot(m_config.timings.rebootMs, inst, [inst, marker] {
            if (Installation::Target* room = inst->target(marker)) {
                room->info.clear();
                inst->announce(Installation::Change::Rooms);
            }
        });
    });

    // Mixer and player.
    route(target + QStringLiteral(":volume:(set:(\\d+)|plus|minus)"),
          [this](const auto& m) { onVolume(m); });
    route(target + QStringLiteral(":mute:(on|off)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1)))
            m_inst.toggleMute(*t);
    });
    route(target + QStringLiteral(":player:(pause|next|previous|shuffle|repeat|seek:(\\d+))"),
          [this](const auto& m) { onPlayer(m); });
    route(target + QStringLiteral(":queue:play:(\\d+)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1)))
            m_inst.play(*t, t->player.queue, m.captured(2).toInt());
    });
    route(target + QStringLiteral(":queue:playlist"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            // The Queue view shows the list of the session's room, so this room has to be selected
            // first.
            selectTarget(t->marker());
            m_view = View::Queue;
            sendCurrentBrowse();
        }
    });

    // Dialogs of a room or zone.
    route(target + QStringLiteral(":popup:alarm"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1)))
            sendWindow(m_builder.alarms(*t));
    });
    route(target + QStringLiteral(":alarm:add:popup:alarm"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            t->alarms.append(Installation::Alarm());
            sendWindow(m_builder.alarms(*t));
        }
    });
    // Brackets are numbered across all alternatives. onAlarm reads the alarm's number from 2, the
    // whole change from 3, hour and minutes from 4 and 5, the mode from 6, the day from 7, volume
    // from 8 and source from 9; a bracket added in between would shift them.
    route(target +
              QStringLiteral(":alarm:(\\d+):(time:(\\d{1,2}):(\\d{2})|mode:(on|off)|day:([0-6])|"
                             "volume:(\\d+)|source:(\\d+))"),
          [this](const auto& m) { onAlarm(m); });
    route(target + QStringLiteral(":bluetooth"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1)))
            sendWindow(m_builder.bluetooth(*t));
    });
    route(target + QStringLiteral(":bluetooth:pair"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            t->pairing = !t->pairing;
            sendWindow(m_builder.bluetooth(*t));
        }
    });
    route(target + QStringLiteral(":bt:enable:(on|off)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            t->bluetooth = m.captured(2) == QLatin1String("on");
            sendWindow(m_builder.bluetooth(*t));
        }
    });
    route(target + QStringLiteral(":bass:set:(-?\\d+)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            // Values beyond the limits are pulled in, not refused: "bass:set:25" stores 10. The
            // dialog goes back to this client only, as nothing is announced.
            t->bass = qBound(-10, m.captured(2).toInt(), 10);
            sendWindow(m_builder.targetPopup(*t));
        }
    });
    route(target + QStringLiteral(":balance:(plus|minus)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            t->balance =
                qBound(-10, t->balance + (m.captured(2) == QLatin1String("plus") ? 1 : -1), 10);
            sendWindow(m_builder.targetPopup(*t));
        }
    });
    route(target + QStringLiteral(":loudness:(on|off)"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1))) {
            t->loudness = m.captured(2) == QLatin1String("on");
            sendWindow(m_builder.targetPopup(*t));
        }
    });
    route(target + QStringLiteral(":manual"),
          [this](const auto&) { sendToast(QStringLiteral("Manual opened in the browser")); });
    route(QStringLiteral(
              "(#[URZ][\\w-]+|#Y[\\w-]+:fav:\\d+(?:\\.\\d+)?):entry:alias:(popup|set:(.*))"),
          [this](const auto& m) { onRename(m); });
    // The "Dialogs" page and its gallery come before the general browse and popup commands.
    addDialogRoutes();

    // Browsing, playing and searching.
    route(QStringLiteral("#U([\\w-]+):browse:(.+)"), [this](const auto& m) {
        if (userFor(m.captured(1)))
            browseTo(m.captured(2));
    });
    route(QStringLiteral("#U([\\w-]+):stream:(.+)"),
          [this](const auto& m) { onStream(m.captured(1), m.captured(2)); });
    route(QStringLiteral("#U([\\w-]+):play:(.+)"), [this](const auto& m) {
        const QList<const Scenario::Node*> queue = m_inst.scenario().playable(m.captured(2));
        if (!queue.isEmpty())
            m_inst.play(this->target(), queue, 0);
    });
    route(QStringLiteral("#U([\\w-]+):popup:(.+)"), [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        const Scenario::Node* n = m_inst.scenario().node(m.captured(2));
        if (u && n)
            sendWindow(m_builder.itemPopup(*u, *n));
        else
            sendToast(QStringLiteral("Nothing to choose"));
    });
    route(QStringLiteral("#U([\\w-]+):queue:add:(.+)"), [this](const auto& m) {
        Installation::Target& t = this->target();
        const QList<const Scenario::Node*> added = m_inst.scenario().playable(m.captured(2));
        t.player.queue.append(added);
        // A player without a current entry gets the first one of the queue as current; it is not
        // started here.
        if (t.player.index < 0 && !t.player.queue.isEmpty())
            t.player.index = 0;
        m_inst.announce(Installation::Change::Queue, t.marker());
        sendToast(QStringLiteral("%1 added to the queue").arg(added.size()));
    });
    route(QStringLiteral("#U([\\w-]+):fav:add:(.+)"), [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        const Scenario::Node* n = m_inst.scenario().node(m.captured(2));
        if (!u || !n)
            return;
        // The caption is a copy, so renaming the favourite leaves the node's own caption alone.
        // The path is what onStream later looks up.
        u->favourites.append(Scenario::Favourite{n->caption, n->type, n->path, false, {}});
        m_inst.announce(Installation::Change::Favourites, u->favouritesMarker());
        sendToast(n->caption + QStringLiteral(" added to the favourites"));
    });
    route(QStringLiteral("#U([\\w-]+):search:(.*)"), [this](const auto& m) { onSearch(m); });
    route(QStringLiteral("#U([\\w-]+):([\\w.]+):login:(.*)"),
          [this](const auto& m) { onLogin(m); });
    route(QStringLiteral("#U([\\w-]+):([\\w.]+):oauth"), [this](const auto&) {
        sendToast(QStringLiteral("Continue the sign-in in the browser"));
    });

    // Favourites.
    route(QStringLiteral("menu:browse:#Y([\\w-]+)|#Y([\\w-]+):menu:browse"), [this](const auto& m) {
        // Only one of the two alternatives takes part in a match and the other capture is empty,
        // so joining them gives the id.
        if (!userFor(m.captured(1) + m.captured(2)))
            return;
        m_view = View::Favourites;
        m_favouriteFolder = -1;
        sendFavourites();
    });
    route(QStringLiteral("#Y([\\w-]+):browse:(\\d+)"), [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        const int folder = m.captured(2).toInt() - 1;
        if (!u || folder < 0 || folder >= u->favourites.size() || !u->favourites.at(folder).folder)
            return;
        m_view = View::Favourites;
        m_favouriteFolder = folder;
        sendFavourites();
    });
    route(QStringLiteral("#Y([\\w-]+):stream:") + pos, [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        const Scenario::Favourite* f = u ? favourite(*u, m.captured(2)) : nullptr;
        if (f && !f->folder)
            onStream(u->id, f->node);
    });
    route(QStringLiteral("#Y([\\w-]+):popup:") + pos, [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        if (const Scenario::Favourite* f = u ? favourite(*u, m.captured(2)) : nullptr)
            sendWindow(m_builder.favouritePopup(*u, m.captured(2), *f));
    });
    route(QStringLiteral("#Y([\\w-]+):menu:drag:") + pos + QStringLiteral(":(delete|\\d+)"),
          [this](const auto& m) { onFavouriteDrag(m); });
    route(QStringLiteral("#Y([\\w-]+):menu:folder:(\\d+):move:(\\d+)"),
          [this](const auto& m) { onFavouriteIntoFolder(m); });
    route(QStringLiteral("#Y([\\w-]+):menu:popup:folder:create:(\\d+):(\\d+)"), [this](
                                                                                    const auto& m) {
        if (Installation::User* u = userFor(m.captured(1)))
            sendWindow(m_builder.folderNamePopup(*u, m.captured(2).toInt(), m.captured(3).toInt()));
    });
    route(QStringLiteral("#Y([\\w-]+):menu:folder:create:(\\d+):(\\d+):name:(.+)"),
          [this](const auto& m) { onFavouriteFolderCreate(m); });

    // Device settings and devices.
    route(QStringLiteral("menu:setting:(locale|wlan_latency|lan_latency|device|users|zones):(\\d+)|"
                         "menu:setting:(multicast|ble|client_update):(on|off)|"
                         "menu:setting:rport:(auth:([^:]*):(.*)|off:)"),
          [this](const auto& m) { onSetting(m); });
    route(QStringLiteral("menu:device:restart"), [this](const auto&) { onDeviceRestart(); });
    route(QStringLiteral("menu:debug:(factory:reset|erase:wlan|erase:eeprom)"),
          [this](const auto& m) {
              const QString what = m.captured(1);
              slowly([this, what] { sendToast(QStringLiteral("Done: ") + what); });
          });
    route(QStringLiteral("menu:device:([\\w-]+):update"), [this](const auto& m) {
        for (Scenario::Device& d : m_inst.devices()) {
            if (d.id != m.captured(1))
                continue;
            d.info = QStringLiteral("Progress");
            m_inst.announce(Installation::Change::Devices);
            // A copy of the id, since the device list may have changed by the time the timer
            // fires. The timer hangs on the installation, so the progress text goes away even if
            // the client disconnects.
            const QString id = d.id;
            Installation* inst = &m_inst;
            QTimer::singleShot(m_config.timings.busyMs, inst, [inst, id] {
                for (Scenario::Device& device : inst->devices()) {
                    if (device.id == id)
                        device.info.clear();
                }
                inst->announce(Installation::Change::Devices);
            });
        }
    });
}

// The new position counts from 0 and is used as a list index directly, whereas favourites count
// from 1. An unknown marker or a position past the end changes nothing.
void MenuSession::onReorder(const QRegularExpressionMatch& m) {
    const QString kind = m.captured(1);
    const QString marker = m.captured(2);
    const int to = m.captured(3).toInt();
    if (kind == QLatin1String("user")) {
        QList<Installation::User>& list = m_inst.users();
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).marker() == marker && to < list.size()) {
                list.move(i, to);
                m_inst.announce(Installation::Change::Users);
                return;
            }
        }
        return;
    }
    QList<Installation::Target>& list =
        kind == QLatin1String("room") ? m_inst.rooms() : m_inst.zones();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).marker() == marker && to < list.size()) {
            list.move(i, to);
            m_inst.announce(Installation::Change::Rooms);
            return;
        }
    }
}

// This may run from a timer after the connection was dropped, hence the second check. One change
// can send two windows: the mixer for the session's room, and the group window if the room belongs
// to the user's group.
void MenuSession::sendMixerChange(const QString& marker) {
    if (!m_started || m_writer.dropped())
        return;
    const Installation::Target& active = target();
    if (marker == active.marker())
        sendWindow(m_builder.mixer(active));
    if (const Installation::Target* t = m_inst.target(marker)) {
        if (user().group.contains(t->key))
            sendWindow(m_builder.group(user()));
    }
}

// A step is 2. No limit is applied here, so minus at volume 0 hands -2 to setVolume. Capture 3 is
// filled only by "set:".
void MenuSession::onVolume(const QRegularExpressionMatch& m) {
    Installation::Target* t = targetFor(m.captured(1));
    if (!t)
        return;
    const QString how = m.captured(2);
    if (how == QLatin1String("plus"))
        m_inst.setVolume(*t, t->volume + 2);
    else if (how == QLatin1String("minus"))
        m_inst.setVolume(*t, t->volume - 2);
    else
        m_inst.setVolume(*t, m.captured(3).toInt());
}

void MenuSession::onPlayer(const QRegularExpressionMatch& m) {
    Installation::Target* t = targetFor(m.captured(1));
    if (!t)
        return;
    const QString what = m.captured(2);
    if (what == QLatin1String("pause"))
        m_inst.playPause(*t);
    else if (what == QLatin1String("next"))
        m_inst.next(*t);
    else if (what == QLatin1String("previous"))
        m_inst.previous(*t);
    else if (what == QLatin1String("shuffle"))
        m_inst.toggleShuffle(*t);
    else if (what == QLatin1String("repeat"))
        m_inst.toggleRepeat(*t);
    else
        m_inst.seek(*t, m.captured(3).toInt());
}

// Alarms count from 1 in the command, and a number outside the list is dropped. After the change
// the dialog is sent again and the mark in the room's name is brought into step.
void MenuSession::onAlarm(const QRegularExpressionMatch& m) {
    Installation::Target* t = targetFor(m.captured(1));
    const int index = m.captured(2).toInt() - 1;
    if (!t || index < 0 || index >= t->alarms.size())
        return;
    Installation::Alarm& alarm = t->alarms[index];
    const QString what = m.captured(3);
    if (what.startsWith(QLatin1String("time:"))) {
        alarm.time = QStringLiteral("%1:%2")
                         .arg(m.captured(4).toInt(), 2, 10, QLatin1Char('0'))
                         .arg(m.captured(5));
    } else if (what.startsWith(QLatin1String("mode:"))) {
        alarm.on = m.captured(6) == QLatin1String("on");
    } else if (what.startsWith(QLatin1String("day:"))) {
        const int day = m.captured(7).toInt();
        // Flips one day in a text of "0" and "1". The pattern allows 0 to 6 only, so the text must
        // hold at least seven characters.
        alarm.days[day] =
            alarm.days.at(day) == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    } else if (what.startsWith(QLatin1String("volume:"))) {
        alarm.volume = qBound(0, m.captured(8).toInt(), 40);
    } else {
        alarm.source = qBound(0, m.captured(9).toInt(), 2);
    }
    sendWindow(m_builder.alarms(*t));
    // A room with a timer switched on carries the alarm mark in its name.
    bool anyOn = false;
    for (const Installation::Alarm& a : std::as_const(t->alarms))
        anyOn = anyOn || a.on;
    const QString mark = QStringLiteral(" \\alarm");
    const bool marked = t->name.endsWith(mark);
    // The name is touched only when the state flips, so the mark is not added twice and the rooms
    // are not resent for each edit. The first alarm switched on turns "Kitchen" into "Kitchen
    // \alarm", a second one changes nothing, and the mark goes when the last is off.
    if (anyOn != marked) {
        t->name = anyOn ? t->name + mark : t->name.chopped(mark.size());
        m_inst.announce(Installation::Change::Rooms);
    }
}

// Finds the name that belongs to the marker, then either shows the dialog with it or overwrites
// it. The lookup comes first for both, so an unknown owner gets no dialog, and a new name of
// blanks only is dropped.
void MenuSession::onRename(const QRegularExpressionMatch& m) {
    const QString owner = m.captured(1);
    const bool ask = m.captured(2) == QLatin1String("popup");
    const QString newName = m.captured(3).trimmed();
    QString* name = nullptr;
    Installation::Change change = Installation::Change::Rooms;
    QString changeMarker;
    if (owner.startsWith(QLatin1String("#U"))) {
        if (Installation::User* u = userFor(owner))
            name = &u->name;
        change = Installation::Change::Users;
    } else if (owner.startsWith(QLatin1String("#Y"))) {
        // The owner reads like "#Yid:fav:3.2": part 0 names the user, part 2 the position.
        Installation::User* u = userFor(owner.section(QLatin1Char(':'), 0, 0));
        if (Scenario::Favourite* f =
                u ? favourite(*u, owner.section(QLatin1Char(':'), 2, 2)) : nullptr)
            name = &f->caption;
        change = Installation::Change::Favourites;
        changeMarker = owner.section(QLatin1Char(':'), 0, 0);
    } else if (Installation::Target* t = targetFor(owner)) {
        name = &t->name;
    }
    if (!name)
        return;
    if (ask) {
        sendWindow(m_builder.renamePopup(owner, *name));
        return;
    }
    if (newName.isEmpty())
        return;
    *name = newName;
    m_inst.announce(change, changeMarker);
    sendToast(QStringLiteral("Renamed to ") + newName);
}

void MenuSession::onStream(const QString& userId, const QString& path) {
    if (path.startsWith(QLatin1String("bench/"))) {
        sendToast(QStringLiteral("Benchmark entries do not play"));
        return;
    }
    const Scenario::Node* node = m_inst.scenario().node(path);
    if (!userFor(userId) || !node)
        return;
    // A title plays within its album or folder, so "next" has somewhere to go.
    QList<const Scenario::Node*> queue{node};
    int index = 0;
    if (node->kind == Scenario::Node::Kind::Track) {
        // "a/b/t2" has the parent "a/b". If that holds the titles t1, t2 and t3, the queue becomes
        // all three with index 1. A title missing from that list plays alone.
        const QString parent = path.section(QLatin1Char('/'), 0, -2);
        const QList<const Scenario::Node*> siblings = m_inst.scenario().playable(parent);
        if (siblings.contains(node)) {
            queue = siblings;
            index = static_cast<int>(siblings.indexOf(node));
        }
    }
    Installation::Target& t = target();
    // A station starts after the busy pause, in the room that was current when the command came,
    // even if the client selects another meanwhile. The room is looked up by marker because the
    // lists may have been reordered.
    if (node->kind == Scenario::Node::Kind::Station)
        slowly([this, queue, index, marker = t.marker()] {
            if (Installation::Target* room = m_inst.target(marker))
                m_inst.play(*room, queue, index);
        });
    else
        m_inst.play(t, queue, index);

    // The browse list follows what plays: a title started from the list shown is scrolled to.
    if (m_view == View::Node && !m_browseStack.isEmpty() &&
        path.section(QLatin1Char('/'), 0, -2) == m_browseStack.last()) {
        if (const Scenario::Node* shown = m_inst.scenario().node(m_browseStack.last())) {
            for (int i = 0; i < shown->children.size(); ++i) {
                // The comparison is by address, so it holds only while the node lookups return
                // entries of the same scenario tree and not copies.
                if (&shown->children.at(i) == node)
                    send(ServerLine::scroll(QStringLiteral("4"), i));
            }
        }
    }
}

// Works within the list the favourite is in: "drag:2.3:1" puts the third entry of folder 2 first
// in that folder. The target counts from 1. Deleting a folder removes its contents too.
void MenuSession::onFavouriteDrag(const QRegularExpressionMatch& m) {
    Installation::User* u = userFor(m.captured(1));
    QList<Scenario::Favourite>* list = nullptr;
    int from = -1;
    if (!u || !favourite(*u, m.captured(2), &list, &from))
        return;
    if (m.captured(3) == QLatin1String("delete")) {
        list->removeAt(from);
    } else {
        const int to = m.captured(3).toInt() - 1;
        if (to < 0 || to >= list->size())
            return;
        list->move(from, to);
    }
    m_inst.announce(Installation::Change::Favourites, u->favouritesMarker());
}

// Both positions are top-level and count from 1. A folder is refused as the item to move, and so
// is a target that is no folder; nothing is answered then.
void MenuSession::onFavouriteIntoFolder(const QRegularExpressionMatch& m) {
    Installation::User* u = userFor(m.captured(1));
    const int folder = m.captured(2).toInt() - 1;
    const int item = m.captured(3).toInt() - 1;
    if (!u || folder < 0 || item < 0 || folder >= u->favourites.size() ||
        item >= u->favourites.size() || folder == item || !u->favourites.at(folder).folder ||
        u->favourites.at(item).folder)
        return;
    const Scenario::Favourite moved = u->favourites.takeAt(item);
    // Taking out the item shifts what follows it by one. Item index 1 into folder index 3 finds
    // the folder at 2; item index 4 leaves it at 3.
    u->favourites[item < folder ? folder - 1 : folder].children.append(moved);
    m_inst.announce(Installation::Change::Favourites, u->favouritesMarker());
}

void MenuSession::onFavouriteFolderCreate(const QRegularExpressionMatch& m) {
    Installation::User* u = userFor(m.captured(1));
    const int dragged = m.captured(2).toInt() - 1;
    const int target = m.captured(3).toInt() - 1;
    const QString name = m.captured(4).trimmed();
    if (!u || dragged == target || dragged < 0 || target < 0 || dragged >= u->favourites.size() ||
        target >= u->favourites.size() || name.isEmpty())
        return;
    Scenario::Favourite folder{name, QStringLiteral("FOLDER"), QString(), true, {}};
    folder.children.append(u->favourites.at(target));
    folder.children.append(u->favourites.at(dragged));
    // The folder goes in before the dragged entry comes out, while target is still the right
    // index. With dragged 0 and target 2, the folder is written to 2 and ends up at 1 after the
    // removal.
    u->favourites[target] = folder;
    u->favourites.removeAt(dragged);
    m_inst.announce(Installation::Change::Favourites, u->favouritesMarker());
    sendToast(QStringLiteral("Folder ") + name + QStringLiteral(" created"));
}

// The view and its data are set before the pause. As they are members, a second search sent
// meanwhile makes both answers show the second text.
void MenuSession::onSearch(const QRegularExpressionMatch& m) {
    if (!userFor(m.captured(1)))
        return;
    QString text = m.captured(2);
    QString filter = QStringLiteral("tracks");
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // Only a known filter word after the last colon is cut off: "love:albums" searches "love"
    // among albums, while "a:b" stays whole and searches tracks.
    if (colon >= 0 && kSearchFilters.contains(text.mid(colon + 1))) {
        filter = text.mid(colon + 1);
        text = text.left(colon);
    }
    m_searchText = text;
    m_searchFilter = filter;
    m_view = View::Search;
    slowly([this] { sendCurrentBrowse(); });
}

void MenuSession::onLogin(const QRegularExpressionMatch& m) {
    const QString userId = m.captured(1);
    const QString sourcePath = m.captured(2);
    const QString answer = m.captured(3);
    // The first colon divides, so a password may itself contain colons: "x:y:z" gives the name "x"
    // and the password "y:z". Without a colon the password is empty.
    const qsizetype colon = answer.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? answer : answer.left(colon);
    const QString password = colon < 0 ? QString() : answer.mid(colon + 1);
    if (!userFor(userId))
        return;
    // Looked up again after the pause: the user list may have been reordered meanwhile.
    slowly([this, userId, sourcePath, name, password] {
        Installation::User* u = m_inst.user(userId);
        const Scenario::Node* source = m_inst.scenario().node(sourcePath);
        if (!u)
            return;
        // A service with an account takes only that one; others any user name and password.
        const bool accepted = source && !source->loginUser.isEmpty()
                                  ? name == source->loginUser && password == source->loginPassword
                                  : !name.isEmpty() && !password.isEmpty();
        if (!accepted) {
            // The sign-in dialog again, with the refusal in it.
            if (source) {
                MenuWindow again = m_builder.loginPopup(*u, *source);
                again.entries.insert(1, ServerLine::text(QStringLiteral("6"), 1,
                                                         QStringLiteral("Wrong password! Please "
                                                                        "try again..")));
                // The entries behind the new text have moved on by one; their ids are set to their
                // positions so that none of them shares id 1 with the text.
                for (int i = 2; i < again.entries.size(); ++i)
                    again.entries[i].set(QStringLiteral("item_id"), i);
                sendWindow(again);
            } else {
                sendToast(QStringLiteral("Wrong password! Please try again.."));
            }
            return;
        }
        // Set on the shared user, so other sessions of this user are no longer asked either. It
        // must come before browseTo below, which would otherwise show the sign-in dialog again.
        u->streamingSignedIn = true;
        // Signed in, the service shows its content.
        if (source && u->id == m_userId)
            browseTo(source->path);
        else
            sendToast(QStringLiteral("Signed in as ") + name);
    });
}

// Captures 1, 3 and 5 tell the three forms apart: a choice with its number in 2, a switch with on
// or off in 4, or remote access with name and password in 6 and 7. Captures of the forms that did
// not match are empty.
void MenuSession::onSetting(const QRegularExpressionMatch& m) {
    Scenario::Settings& s = m_inst.settings();
    const QString choiceKey = m.captured(1);
    const QString checkKey = m.captured(3);
    if (!choiceKey.isEmpty()) {
        const int n = m.captured(2).toInt();
        // Users and zones count from 0, the other choices from 1.
        if (choiceKey == QLatin1String("users"))
            s.users.selected = n;
        else if (choiceKey == QLatin1String("zones"))
            s.zones.selected = n;
        else if (choiceKey == QLatin1String("locale"))
            s.locale.selected = n - 1;
        else if (choiceKey == QLatin1String("wlan_latency"))
            s.wlanLatency.selected = n - 1;
        else if (choiceKey == QLatin1String("lan_latency"))
            s.lanLatency.selected = n - 1;
        else
            s.device.selected = n - 1;
    } else if (!checkKey.isEmpty()) {
        const bool on = m.captured(4) == QLatin1String("on");
        if (checkKey == QLatin1String("multicast"))
            s.multicast = on;
        else if (checkKey == QLatin1String("ble"))
            s.bluetooth = on;
        else
            s.clientUpdate = on;
    } else if (m.captured(5).startsWith(QLatin1String("auth:"))) {
        // The result is stored directly, so a refused login also switches off remote access that
        // was on.
        s.remoteAccess = remoteLoginAccepted(s, m.captured(6), m.captured(7));
        if (!s.remoteAccess)
            sendToast(QStringLiteral("Wrong password! Please try again.."));
    } else {
        s.remoteAccess = false;
    }
    m_inst.announce(Installation::Change::Settings);
}

// Both fields must be filled, even if no account is configured. An empty remoteUser means that any
// filled pair is accepted; otherwise both must match exactly.
bool MenuSession::remoteLoginAccepted(const Scenario::Settings& s, const QString& user,
                                      const QString& password) {
    if (user.isEmpty() || password.isEmpty())
        return false;
    if (s.remoteUser.isEmpty())
        return true;
    return user == s.remoteUser && password == s.remotePassword;
}

void MenuSession::onDeviceRestart() {
    // The restart is what applies a changed number of users or zones; demos and tests see it.
    qCInfo(lcSimMenu) << "session" << m_number << "device restart";
    m_inst.countRestart();
    slowly([this] { sendToast(QStringLiteral("Restart done")); });
}

// ---------------------------------------------------------------------------------------------
// The "Dialogs" page, its gallery of every entry kind, and the dialogs it opens.

const Scenario::Node* MenuSession::loginService() const {
    // Takes the first top-level source that has an account of its own; if there is none, onGallery
    // passes empty strings instead.
    for (const Scenario::Node& source : m_inst.scenario().root.children) {
        if (source.needsLogin && !source.loginUser.isEmpty())
            return &source;
    }
    return nullptr;
}

// These have to enter the table first: "#U1:browse:dialogs" also fits the general browse pattern
// and would end in browseTo as a path. The same goes for the gallery and login popups against the
// general popup pattern.
void MenuSession::addDialogRoutes() {
    const QString target = QStringLiteral("(#[RZ][\\w-]+)");
    route(QStringLiteral("#U([\\w-]+):browse:dialogs"), [this](const auto& m) {
        if (!userFor(m.captured(1)))
            return;
        m_browseStack.clear();
        m_view = View::Dialogs;
        sendCurrentBrowse();
    });
    route(QStringLiteral("#U([\\w-]+):popup:gallery"), [this](const auto& m) {
        if (Installation::User* u = userFor(m.captured(1)))
            sendWindow(m_gallery.dialog(*u, m_builder.baseUrl));
    });
    route(QStringLiteral("#U([\\w-]+):popup:login:([\\w.]+)"), [this](const auto& m) {
        Installation::User* u = userFor(m.captured(1));
        const Scenario::Node* source = m_inst.scenario().node(m.captured(2));
        if (u && source && source->needsLogin)
            sendWindow(m_builder.loginPopup(*u, *source));
        else
            sendToast(QStringLiteral("Nothing to sign in to"));
    });
    route(QStringLiteral("#U([\\w-]+):gallery:(.+)"), [this](const auto& m) { onGallery(m); });
    route(target + QStringLiteral(":popup:bluetooth"), [this](const auto& m) {
        if (Installation::Target* t = targetFor(m.captured(1)))
            sendWindow(m_builder.bluetooth(*t));
    });
}

// m_gallery decides and this method sends: the dialog again, a notice, or nothing but the report
// of an unknown command.
void MenuSession::onGallery(const QRegularExpressionMatch& m) {
    Installation::User* u = userFor(m.captured(1));
    if (!u)
        return;
    const Scenario::Node* service = loginService();
    const DialogGallery::Reply reply =
        m_gallery.apply(m.captured(2), service ? service->loginUser : QString(),
                        service ? service->loginPassword : QString());
    switch (reply.kind) {
    case DialogGallery::Reply::Kind::Republish:
        sendWindow(m_gallery.dialog(*u, m_builder.baseUrl));
        return;
    case DialogGallery::Reply::Kind::Notice:
        sendToast(reply.notice);
        return;
    case DialogGallery::Reply::Kind::Nothing:
        qCWarning(lcSimMenu).noquote()
            << "session" << m_number
            << "gallery command ignored:" << CommandMask::mask(m.captured(0));
        emit unknownCommand(m_number, CommandMask::mask(m.captured(0)));
        return;
    }
}
