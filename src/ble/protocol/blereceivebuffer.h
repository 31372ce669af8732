#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>

// Collects the notifications of the read characteristic until they form one JSON object.
//
// The buffer holds bytes, not text: a character split between two notifications is decoded
// whole once the object is complete. An object ends where its braces close (outside strings),
// so a notification that carries the end of one reply and the start of the next gives the
// first reply and keeps the second's start. Bytes before the first "{" (garbage) are dropped
// with a console line; a closed object that is not valid JSON is dropped up to the next "{".
// A reply that lost its end (the device cut it off) is dropped as soon as a later notification
// brings a whole reply (an object with "cmd"): replies start at a notification's start.
//
// The buffer is bounded: a reply is a few hundred bytes at most (a network's name is at most 32
// bytes, six times that when every byte is escaped, plus the device's path of it), so a buffer
// past `defaultLimit` (4 KiB, eight times the largest reply) is not a reply still arriving but
// one that lost its end; it is dropped with a console line, and the next reply is read as usual.
class BleReceiveBuffer {
public:
    static constexpr qsizetype defaultLimit = 4096;

    explicit BleReceiveBuffer(qsizetype limit = defaultLimit) : m_limit(limit) {}

    // One notification. Returns the replies it completed, in order; an empty notification is
    // ignored.
    QList<QJsonObject> feed(QByteArrayView notification);
    void clear() {
        m_bytes.clear();
        m_starts.clear();
    }

    qsizetype bufferedBytes() const { return m_bytes.size(); }
    qsizetype limit() const { return m_limit; }
    // How often a buffer past the limit was dropped (for tests and the fuzzer).
    int overflows() const { return m_overflows; }

private:
    // The length of the object that starts at byte `from`, or -1 while it is not closed yet.
    qsizetype closedObjectLength(qsizetype from = 0) const;
    // Where a later notification starts a whole reply while the one at byte 0 is unfinished;
    // 0 when none does.
    qsizetype laterWholeReply() const;
    void dropGarbageBeforeObject();
    void removeFront(qsizetype count);

    QByteArray m_bytes;
    // Where each notification still in the buffer started.
    QList<qsizetype> m_starts;
    qsizetype m_limit;
    int m_overflows = 0;
};
