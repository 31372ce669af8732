#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Cuts a received byte stream into lines at the line feed (byte 10), before anything is decoded,
// so a multi-byte character that is split between two chunks arrives whole. A carriage return
// is an ordinary byte.
//
// The text after the last line feed waits in a buffer for the next chunk. The buffer is bounded:
// a line longer than the limit is reported once as too long and dropped, and the bytes up to its
// line feed are skipped without being stored, so a peer that never ends its line cannot make the
// client grow without bound.
class LineSplitter {
public:
    struct Piece {
        enum class Kind { Line, TooLong };
        Kind kind = Kind::Line;
        // The line without its line feed. Valid until the next call of next(), feed() or reset().
        QByteArrayView bytes;
    };

    explicit LineSplitter(qsizetype maxLineBytes);

    // Hands over the next chunk; it must stay alive while next() is called for it.
    void feed(QByteArrayView chunk);
    // The next complete line of the chunk, or a report of a dropped over-long line. Nothing when
    // the chunk is used up; its unfinished tail then waits in the buffer.
    std::optional<Piece> next();
    // Forgets the buffered tail and the rest of the chunk, for a new connection.
    void reset();

    qsizetype bufferedBytes() const { return m_buffer.size(); }
    bool isSkippingLongLine() const { return m_skipping; }

private:
    qsizetype m_maxLineBytes;
    QByteArray m_buffer;
    QByteArrayView m_chunk;
    qsizetype m_pos = 0;
    bool m_skipping = false;        // inside an over-long line, up to its line feed
    bool m_bufferHandedOut = false; // the last line was assembled in m_buffer
};
