/*
 * Serves one console client: bytes from the socket collect in a buffer, are cut into lines, and
 * each line is answered with the help of the shared DebugConsole. Switching a room's audio
 * debugging on puts its alias in this connection's set and starts a timer, whose ticks advance and
 * send the statistics of the rooms in that set. The console is held by reference and must outlive
 * the session.
 */
#include "consolesession.h"

#include "debugconsole.h"
#include "simlogging.h"

ConsoleSession::ConsoleSession(QTcpSocket* socket, DebugConsole& console, QObject* parent)
    : QObject(parent), m_socket(socket), m_console(console) {
    // The socket becomes a child of the session, so deleting the session deletes it as well.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConsoleSession::onReadyRead);
    // An interval of 0 would fire on every pass of the event loop, hence at least 1 ms.
    m_reportTimer.setInterval(qMax(1, m_console.statisticsMs()));
    connect(&m_reportTimer, &QTimer::timeout, this, &ConsoleSession::report);
    m_socket->write(m_console.menu());
}

// Deletion is deferred because abort() emits signals of the socket, and the caller may still hold
// the session's pointer.
void ConsoleSession::close() {
    m_reportTimer.stop();
    m_socket->abort();
    deleteLater();
}

void ConsoleSession::writeLine(const QByteArray& line) {
    m_socket->write(line + "\r\n");
}

void ConsoleSession::onReadyRead() {
    m_buffer.append(m_socket->readAll());
    qsizetype end;
    // TCP may split or join lines: a tail without '\n' waits in the buffer for the next read.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        onLine(line);
    }
}

void ConsoleSession::onLine(const QByteArray& line) {
    qCDebug(lcSimConsole) << "console command:" << line;
    emit commandReceived(QString::fromUtf8(line));
    if (line.isEmpty() || line == "1") {
        m_socket->write(m_console.menu());
    } else if (line == "2") {
        for (const QByteArray& room : m_console.roomList())
            writeLine(room);
    } else if (line == "8") {
        m_verbose = !m_verbose;
        writeLine(m_verbose ? "verbose:on" : "verbose:off");
    } else if (line == "6") {
        writeLine("version 3.0.5-sim");
    } else if (line.startsWith('$') && line.contains(":debug:audio:")) {
        const QByteArray alias = line.left(line.indexOf(':'));
        // 13 is the length of ":debug:audio:", so "$hall:debug:audio:on" gives the alias "$hall"
        // and the word "on".
        const QByteArray what = line.mid(line.indexOf(":debug:audio:") + 13);
        RoomStatistics* stats = m_console.statistics(alias);
        if (!stats) {
            writeLine("unknown room " + alias);
            return;
        }
        if (what == "on") {
            m_streaming.insert(alias);
            if (!m_reportTimer.isActive())
                m_reportTimer.start();
        } else if (what == "off") {
            m_streaming.remove(alias);
            if (m_streaming.isEmpty())
                m_reportTimer.stop();
        } else if (what == "clear") {
            stats->clear();
        } else {
            writeLine("unknown audio command " + what);
        }
    } else if (QByteArrayList{"3", "4", "5", "7"}.contains(line)) {
        writeLine("nothing to show in the simulated installation");
    } else {
        writeLine("unknown command " + line.left(80));
    }
}

void ConsoleSession::report() {
    for (const QByteArray& alias : std::as_const(m_streaming)) {
        RoomStatistics* stats = m_console.statistics(alias);
        // A room may leave the list while it streams; its alias stays in the set, so the reports
        // resume once it is listed again.
        if (!stats)
            continue;
        m_console.advance(alias, *stats);
        writeLine(stats->line(alias));
    }
}
