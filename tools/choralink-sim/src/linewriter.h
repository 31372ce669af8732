#pragma once

#include "simfaults.h"
#include "simtimings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

// Writes the server's lines to one client socket, each followed by a single line feed, and
// applies the transport faults: garbage lines, lines cut at random byte positions, bytes
// dripped slowly, and dropping the connection after a number of lines.
class LineWriter : public QObject {
    Q_OBJECT
public:
    LineWriter(QTcpSocket* socket, const SimFaults& faults, const SimTimings& timings,
               QObject* parent = nullptr);

    void writeLine(const QByteArray& line);
    // Switches faults on or off for the lines still to come; the random cut positions go on
    // from where they are.
    void setFaults(const SimFaults& faults) { m_faults = faults; }
    void writeLines(const QList<QByteArray>& lines);

    int linesWritten() const { return m_linesWritten; }
    bool dropped() const { return m_dropped; }

signals:
    // After the fault "drop after N lines" closed the connection.
    void droppedConnection();
    // Every line handed to the connection, garbage included, without its line end.
    void lineWritten(const QByteArray& line);

private:
    void send(const QByteArray& bytes);
    void sendNextChunk();
    void closeWhenDrained();
    QByteArray garbage();

    QPointer<QTcpSocket> m_socket;
    SimFaults m_faults;
    SimTimings m_timings;
    QRandomGenerator m_random;
    QList<QByteArray> m_pending; // chunks still to go while cutting or dripping
    QTimer m_chunkTimer;
    int m_linesWritten = 0;
    int m_garbageCount = 0;
    bool m_dropped = false;
    bool m_closeAfterPending = false;
};
