#include "debuglineparser.h"

#include "debugprotocol.h"

#include <limits>

namespace {

using Field = DebugLineParser::Field;

// The blanks of the room list pattern: ASCII white space, as the pattern's \s has it.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isWordCharacter(char16_t c) {
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// Characters (code points) in a piece of text; a surrogate pair is one.
qsizetype codePoints(QStringView text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(QChar::isLowSurrogate(text[i].unicode()) && i > 0 &&
              QChar::isHighSurrogate(text[i - 1].unicode()))) {
            ++n;
        }
    }
    return n;
}

// How a key word's value is written.
enum class Form {
    Digits,     // 123
    AnyMinuses, // 123, -123, --123 ...
    OneMinus,   // -123
};

struct KeyWord {
    QLatin1StringView text;
    Form form;
};

// In the order a line is read. Each key word is found with its "=", so "latency=" never finds
// "latency_us=" or "latency_offset=".
constexpr std::array<KeyWord, DebugLineParser::fieldCount> kKeyWords{{
    {QLatin1StringView("inserts="), Form::Digits},
    {QLatin1StringView("requests="), Form::Digits},
    {QLatin1StringView("interrupts="), Form::Digits},
    {QLatin1StringView("lost="), Form::Digits},
    {QLatin1StringView("latency="), Form::Digits},
    {QLatin1StringView("latency_us="), Form::Digits},
    {QLatin1StringView("latency_offset="), Form::AnyMinuses},
    {QLatin1StringView("pll_freq="), Form::Digits},
    {QLatin1StringView("state="), Form::Digits},
    {QLatin1StringView("time_interval="), Form::Digits},
    {QLatin1StringView("multicast="), Form::Digits},
    {QLatin1StringView("fill="), Form::Digits},
    {QLatin1StringView("wlan="), Form::Digits},
    {QLatin1StringView("strength="), Form::OneMinus},
}};

// The value written at `from` in the given form, or an empty view when there is none.
QStringView valueAt(QStringView line, qsizetype from, Form form) {
    qsizetype end = from;
    qsizetype minuses = 0;
    while (end < line.size() && line[end] == u'-' && form != Form::Digits) {
        ++end;
        ++minuses;
        if (form == Form::OneMinus) {
            break;
        }
    }
    if (form == Form::OneMinus && minuses != 1) {
        return {};
    }
    const qsizetype digits = end;
    while (end < line.size() && isDigit(line[end].unicode())) {
        ++end;
    }
    if (end == digits) {
        return {};
    }
    return line.sliced(from, end - from);
}

// A decimal number with at most one leading "-"; nothing when it does not fit 64 bits.
std::optional<qint64> readNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    // Summed up below zero, where the range reaches one further.
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const int digit = text[i].unicode() - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min()) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

} // namespace

DebugLineParser::Kind DebugLineParser::kind(QStringView line) {
    if (line.contains(DebugProtocol::statusOffEntry)) {
        return Kind::StatusOff;
    }
    const QLatin1StringView marker = DebugProtocol::roomMarker;
    for (qsizetype at = line.indexOf(marker); at >= 0; at = line.indexOf(marker, at + 1)) {
        const qsizetype next = at + marker.size();
        if (next < line.size() && isWordCharacter(line[next].unicode())) {
            return Kind::RoomList;
        }
    }
    if (line.contains(DebugProtocol::statisticsMarker)) {
        return Kind::Statistics;
    }
    return Kind::Other;
}

QStringView DebugLineParser::roomListMatch(QStringView s) {
    // The pattern: "$", at least one character, a run of blanks, then a word X, any one
    // character and a word Y. The first "$" decides: a later one can only see fewer of the
    // blank runs below. The greedy "(.+)" makes the last blank run that works the one taken;
    // the blanks must be the whole run, since X begins with a non-blank. After the run, X is
    // either the whole next word, the one character a blank and Y the word after that; or, with
    // no word after it, X is all but the word's last two characters, which are the one
    // character and Y.
    const qsizetype start = s.indexOf(u'$');
    if (start < 0) {
        return {};
    }
    const qsizetype n = s.size();
    // Walks the blank runs from the right; a run counts when it has a blank at start + 2 or
    // later, where "(.+)" has had at least one character.
    qsizetype runEnd = n;
    while (runEnd > start + 2) {
        // The next run to the left: skip non-blanks, then find the run's start.
        while (runEnd > start + 2 && !isBlank(s[runEnd - 1].unicode())) {
            --runEnd;
        }
        if (runEnd <= start + 2) {
            break;
        }
        qsizetype runStart = runEnd - 1;
        while (runStart > start + 2 && isBlank(s[runStart - 1].unicode())) {
            --runStart;
        }
        // The blanks of this run are [runStart, runEnd); X begins at runEnd.
        const qsizetype wordStart = runEnd;
        qsizetype wordEnd = wordStart;
        while (wordEnd < n && !isBlank(s[wordEnd].unicode())) {
            ++wordEnd;
        }
        if (wordEnd > wordStart) {
            if (wordEnd + 1 < n && !isBlank(s[wordEnd + 1].unicode())) {
                qsizetype end = wordEnd + 1;
                while (end < n && !isBlank(s[end].unicode())) {
                    ++end;
                }
                return s.sliced(start, end - start);
            }
            if (codePoints(s.sliced(wordStart, wordEnd - wordStart)) >= 3) {
                return s.sliced(start, wordEnd - start);
            }
        }
        runEnd = runStart;
    }
    return {};
}

std::optional<DebugLineParser::ListedRoom> DebugLineParser::listedRoom(QStringView line) {
    const QStringView match = roomListMatch(line);
    if (match.isEmpty()) {
        return std::nullopt;
    }
    // Two blanks end the alias; three blanks end the name.
    const QList<QStringView> pieces = match.split(u"  ");
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    ListedRoom room;
    room.alias = pieces.first().trimmed().toString();
    const QList<QStringView> rest = match.sliced(room.alias.size()).trimmed().split(u"   ");
    if (rest.size() >= 2) {
        room.name = rest.first().toString();
    }
    return room;
}

QLatin1StringView DebugLineParser::keyWord(Field field) {
    return kKeyWords[size_t(field)].text;
}

DebugLineParser::Statistics DebugLineParser::statistics(QStringView line) {
    Statistics out;
    // The first run of characters other than ":".
    qsizetype begin = 0;
    while (begin < line.size() && line[begin] == u':') {
        ++begin;
    }
    qsizetype end = line.indexOf(u':', begin);
    if (end < 0) {
        end = line.size();
    }
    out.alias = line.sliced(begin, end - begin);

    for (int f = 0; f < fieldCount; ++f) {
        const KeyWord& key = kKeyWords[size_t(f)];
        for (qsizetype at = line.indexOf(key.text); at >= 0; at = line.indexOf(key.text, at + 1)) {
            const QStringView text = valueAt(line, at + key.text.size(), key.form);
            if (text.isEmpty()) {
                continue; // this occurrence is not in the value's form; a later one may be
            }
            if (text.startsWith(u"--")) {
                out.rejected.append({Field(f), Rejected::Reason::MoreThanOneMinus, text});
            } else if (const std::optional<qint64> value = readNumber(text)) {
                out.values[size_t(f)] = value;
            } else {
                out.rejected.append({Field(f), Rejected::Reason::BeyondInt64, text});
            }
            break;
        }
    }
    return out;
}

bool DebugLineParser::apply(const Statistics& line, Room& room) {
    bool changed = false;
    const auto store = [&](Field field, qint64& target) {
        if (const std::optional<qint64>& value = line.values[size_t(field)]) {
            changed = changed || target != *value;
            target = *value;
        }
    };
    store(Field::Inserts, room.inserts);
    store(Field::Requests, room.requests);
    store(Field::Interrupts, room.interrupts);
    store(Field::Lost, room.lost);
    store(Field::Latency, room.latency);
    store(Field::LatencyUs, room.latencyMs);
    store(Field::LatencyOffset, room.latencyOffset);
    store(Field::PllFrequency, room.pllFrequency);
    store(Field::State, room.state);
    store(Field::Multicast, room.multicast);
    store(Field::Wlan, room.wlan);
    store(Field::Strength, room.strength);
    // time_interval and fill are read and not kept.
    return changed;
}
