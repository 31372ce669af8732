/*
 * Splits chunks lazily: feed() only stores a view, and each next() scans on from m_pos to the
 * following line feed. A line wholly inside the chunk is returned as a view of it, uncopied; one
 * that spans chunks is joined in m_buffer. Call next() until it returns nothing before feeding
 * again, because feed() overwrites the unread rest.
 */
#include "linesplitter.h"

#include "protocol.h"

LineSplitter::LineSplitter(qsizetype maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

void LineSplitter::feed(QByteArrayView chunk) {
    m_chunk = chunk;
    m_pos = 0;
}

std::optional<LineSplitter::Piece> LineSplitter::next() {
    using Kind = Piece::Kind;
    if (m_bufferHandedOut) {
        // The caller is done with the line it got out of the buffer.
        m_buffer.clear();
        m_bufferHandedOut = false;
    }
    while (m_pos < m_chunk.size()) {
        const qsizetype end = m_chunk.indexOf(Protocol::lineEnd, m_pos);
        if (end < 0) {
            const QByteArrayView tail = m_chunk.sliced(m_pos);
            m_pos = m_chunk.size();
            if (m_skipping) {
                return std::nullopt;
            }
            // The limit is inclusive: with a limit of 10 and 6 bytes buffered, a tail of 4 is kept
            // and one of 5 is reported.
            if (m_buffer.size() + tail.size() > m_maxLineBytes) {
                m_buffer.clear();
                m_skipping = true;
                return Piece{Kind::TooLong, {}};
            }
            m_buffer.append(tail);
            return std::nullopt;
        }
        const QByteArrayView piece = m_chunk.sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        if (m_skipping) {
            // The line feed that ends the dropped line: the stream is in step again.
            m_skipping = false;
            continue;
        }
        // The line feed is already consumed here, so m_skipping stays false; setting it would
        // swallow the next line.
        if (m_buffer.size() + piece.size() > m_maxLineBytes) {
            m_buffer.clear();
            return Piece{Kind::TooLong, {}};
        }
        if (m_buffer.isEmpty()) {
            return Piece{Kind::Line, piece};
        }
        m_buffer.append(piece);
        m_bufferHandedOut = true;
        return Piece{Kind::Line, QByteArrayView(m_buffer)};
    }
    return std::nullopt;
}

void LineSplitter::reset() {
    m_buffer.clear();
    m_chunk = {};
    m_pos = 0;
    m_skipping = false;
    m_bufferHandedOut = false;
}
