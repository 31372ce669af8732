#include "linewriter.h"

LineWriter::LineWriter(QTcpSocket* socket, const SimFaults& faults, const SimTimings& timings,
                       QObject* parent)
    : QObject(parent), m_socket(socket), m_faults(faults), m_timings(timings),
      m_random(faults.splitSeed) {
    m_chunkTimer.setSingleShot(true);
    connect(&m_chunkTimer, &QTimer::timeout, this, &LineWriter::sendNextChunk);
    // Small writes go out at once; otherwise the cut lines would be glued together again.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void LineWriter::writeLines(const QList<QByteArray>& lines) {
    for (const QByteArray& line : lines)
        writeLine(line);
}

void LineWriter::writeLine(const QByteArray& line) {
    if (m_dropped || !m_socket)
        return;
    // Never before the first line: garbage in place of the authorization answer would be a
    // refusal, which has its own switch.
    if (m_faults.garbageEvery > 0 && m_linesWritten > 0 &&
        (m_linesWritten + 1) % m_faults.garbageEvery == 0) {
        const QByteArray broken = garbage();
        send(broken + '\n');
        emit lineWritten(broken);
    }
    send(line + '\n');
    emit lineWritten(line);
    ++m_linesWritten;
    if (m_faults.dropAfterLines > 0 && m_linesWritten >= m_faults.dropAfterLines) {
        m_dropped = true;
        closeWhenDrained();
    }
}

QByteArray LineWriter::garbage() {
    // Each kind of damage a client must survive: not JSON, not an object, a missing member,
    // a number that is no number, an entry outside its window, a keep-alive with a blank.
    static const QList<QByteArray> samples{
        QByteArrayLiteral("this is not json"),
        QByteArrayLiteral("[\"an\",\"array\"]"),
        QByteArrayLiteral("{\"window\":\"4\"}"),
        QByteArrayLiteral("{\"window\":\"4\",\"opcode\":\"prepare\",\"item_count\":\"many\","
                          "\"url\":\"\"}"),
        QByteArrayLiteral("{\"window\":\"4\",\"opcode\":\"text\",\"item_id\":\"99999\","
                          "\"caption\":\"out of range\"}"),
        QByteArrayLiteral("{\"echo_alive\": null}"),
        QByteArrayLiteral("{\"window\":4,\"opcode\":\"busy\",\"state\":1}"),
        QByteArrayLiteral("{\"unterminated\":\""),
    };
    return samples.at(m_garbageCount++ % samples.size());
}

void LineWriter::send(const QByteArray& bytes) {
    const bool queued = m_faults.splitLines || m_faults.dripBytes;
    if (!queued) {
        m_socket->write(bytes);
        return;
    }
    if (m_faults.dripBytes) {
        for (const char byte : bytes)
            m_pending.append(QByteArray(1, byte));
    } else {
        // Cut at one to three random places; every piece goes out in its own write.
        int start = 0;
        const int cuts = 1 + static_cast<int>(m_random.bounded(3));
        QList<int> points;
        for (int i = 0; i < cuts && bytes.size() > 1; ++i)
            points.append(1 + static_cast<int>(m_random.bounded(bytes.size() - 1)));
        std::sort(points.begin(), points.end());
        for (const int point : points) {
            if (point > start) {
                m_pending.append(bytes.mid(start, point - start));
                start = point;
            }
        }
        m_pending.append(bytes.mid(start));
    }
    if (!m_chunkTimer.isActive())
        m_chunkTimer.start(m_faults.dripBytes ? m_timings.dripMs : 0);
}

void LineWriter::sendNextChunk() {
    if (!m_socket)
        return;
    if (!m_pending.isEmpty()) {
        m_socket->write(m_pending.takeFirst());
        m_socket->flush();
    }
    if (!m_pending.isEmpty()) {
        m_chunkTimer.start(m_faults.dripBytes ? m_timings.dripMs : 1);
    } else if (m_closeAfterPending) {
        m_closeAfterPending = false;
        m_socket->disconnectFromHost();
        emit droppedConnection();
    }
}

void LineWriter::closeWhenDrained() {
    if (!m_pending.isEmpty()) {
        m_closeAfterPending = true;
        return;
    }
    // Deferred so that the caller finishes its own work on the socket first.
    QTimer::singleShot(0, this, [this] {
        if (m_socket)
            m_socket->disconnectFromHost();
        emit droppedConnection();
    });
}
