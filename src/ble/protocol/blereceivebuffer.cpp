/*
 * Turns a stream of notification bytes into whole JSON objects. Each fed notification is appended,
 * then a loop strips what precedes the first brace, measures the object at byte 0, parses it and
 * removes it, until nothing complete is left. The bytes and the recorded notification starts
 * describe the same buffer, so they must be changed together: appended in feed, shifted in
 * removeFront, emptied in clear. Unfinished bytes stay for the next call unless a whole reply
 * follows them or the limit is passed.
 */
#include "blereceivebuffer.h"

#include "blelogging.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

#include <algorithm>

namespace {

// The four blanks JSON allows between tokens; line breaks between two replies are therefore
// dropped without a console line.
bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

QList<QJsonObject> BleReceiveBuffer::feed(QByteArrayView notification) {
    QList<QJsonObject> replies;
    if (notification.isEmpty()) {
        return replies;
    }
    // Taken before the append, so it is the index of the notification's first byte: with 30 bytes
    // buffered, the new one starts at 30.
    m_starts.append(m_bytes.size());
    m_bytes.append(notification);
    // Each pass either removes at least one byte from the front or leaves the loop, so it ends,
    // and one notification can complete several replies.
    for (;;) {
        dropGarbageBeforeObject();
        if (m_bytes.isEmpty()) {
            break;
        }
        const qsizetype length = closedObjectLength();
        if (length < 0) {
            // Checked before the limit, so a whole reply behind a cut one is still delivered when
            // the buffer has grown too long.
            if (const qsizetype later = laterWholeReply(); later > 0) {
                qCInfo(lcBle).noquote()
                    << QStringLiteral("bleReceiveHandler: unfinished reply dropped: ") +
                           QString::fromUtf8(m_bytes.first(later));
                removeFront(later);
                continue;
            }
            // Complete replies are gone by now, so only unfinished bytes count. With the default
            // limit, 4096 bytes are kept and 4097 are dropped.
            if (m_bytes.size() > m_limit) {
                ++m_overflows;
                qCInfo(lcBle).noquote()
                    << QStringLiteral("bleReceiveHandler: %1 bytes without a reply, dropped")
                           .arg(m_bytes.size());
                clear();
            } else {
                qCInfo(lcBle).noquote()
                    << QStringLiteral("not a valide json: ") + QString::fromUtf8(m_bytes);
            }
            break;
        }
        const QByteArray candidate = m_bytes.first(length);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(candidate, &error);
        // The measuring only counts brackets, so a text such as {] counts as closed with length 2
        // and is rejected here.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            // Closed but not JSON: it cannot become JSON, so read on from the next "{".
            qCInfo(lcBle).noquote()
                << QStringLiteral("not a valide json: ") + QString::fromUtf8(candidate);
            // The search skips the failed brace at byte 0. For {x}{"a":1} it finds index 3 and the
            // second object is read next. The brace found may also lie inside the rejected object.
            const qsizetype next = m_bytes.indexOf('{', 1);
            removeFront(next < 0 ? m_bytes.size() : next);
            continue;
        }
        qCInfo(lcBle).noquote() << QStringLiteral("bleReceiveHandler: ") +
                                       QString::fromUtf8(candidate);
        removeFront(length);
        replies.append(document.object());
    }
    return replies;
}

// Afterwards the buffer is either empty or has its first "{" at byte 0, which closedObjectLength
// relies on.
void BleReceiveBuffer::dropGarbageBeforeObject() {
    const qsizetype start = m_bytes.indexOf('{');
    const qsizetype end = start < 0 ? m_bytes.size() : start;
    if (end == 0) {
        return;
    }
    bool onlySpace = true;
    for (qsizetype i = 0; i < end; ++i) {
        onlySpace = onlySpace && isJsonSpace(m_bytes.at(i));
    }
    if (!onlySpace) {
        qCInfo(lcBle).noquote()
            << QStringLiteral("bleReceiveHandler: %1 bytes before a reply dropped").arg(end);
    }
    removeFront(end);
}

// Shifts the recorded starts along with the bytes. Removing 20 bytes from a buffer with starts 0,
// 20 and 45 leaves only 25: a start that lands on 0 is the current front, not a later
// notification.
void BleReceiveBuffer::removeFront(qsizetype count) {
    m_bytes.remove(0, count);
    QList<qsizetype> starts;
    for (const qsizetype start : std::as_const(m_starts)) {
        if (start - count > 0) {
            starts.append(start - count);
        }
    }
    m_starts = starts;
}

qsizetype BleReceiveBuffer::laterWholeReply() const {
    // A reply that follows a cut one is found when its last notification arrives, so only the
    // latest starts need a look; that keeps a stream of opening braces cheap.
    constexpr qsizetype latestStarts = 64;
    const qsizetype first = std::max<qsizetype>(0, m_starts.size() - latestStarts);
    for (const qsizetype start : m_starts.sliced(first)) {
        // The index is valid because feed never records an empty notification, so each start has a
        // byte behind it.
        if (start <= 0 || m_bytes.at(start) != '{') {
            continue;
        }
        const qsizetype length = closedObjectLength(start);
        if (length < 0) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(m_bytes.sliced(start, length));
        // Requiring "cmd" keeps a nested object, such as a network inside a scan reply, from
        // passing as a reply when a notification happens to begin at its brace.
        if (document.isObject() && document.object().contains(u"cmd")) {
            return start;
        }
    }
    return 0;
}

// Expects an opening brace at the start index. Braces and square brackets share one depth, and
// those inside strings are skipped: {"a":"}"} gives 9, not 7. Scanning bytes is enough, since no
// byte of a multi-byte UTF-8 character equals one of these ASCII signs.
qsizetype BleReceiveBuffer::closedObjectLength(qsizetype from) const {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = from; i < m_bytes.size(); ++i) {
        const char c = m_bytes.at(i);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                return i + 1 - from;
            }
        }
    }
    return -1;
}
