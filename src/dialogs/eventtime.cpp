/*
 * Reads loosely written clock text and writes it back padded, so "7:5" becomes "07:05". Parsing
 * either yields a time in range or nothing.
 */
#include "eventtime.h"

namespace {

// A whole number written only with the digits 0-9, at most two of them.
std::optional<int> clockNumber(QStringView text) {
    // The limit of two digits also keeps the value at 99 or less, so the sum below cannot
    // overflow.
    if (text.isEmpty() || text.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<EventTime> EventTime::parse(QStringView text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return std::nullopt;
    }
    const std::optional<int> hours = clockNumber(text.left(colon));
    // Everything after the first colon counts as minutes: "7:5:0" leaves "5:0", which is too long
    // and is refused.
    const std::optional<int> minutes = clockNumber(text.mid(colon + 1));
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    return EventTime{*hours, *minutes};
}

QString EventTime::toString() const {
    return QStringLiteral("%1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}
