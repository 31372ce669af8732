/*
 * Turns valid UTF-8 into UTF-16 field texts with few allocations. A write tries three routes in
 * order: overwrite a buffer the field owns alone, share the text last remembered for the member,
 * or build a new string and remember it in m_last if it is short.
 */
#include "textfieldwriter.h"

#include <cstdint>
#include <cstring>

namespace {

void fill(QString& field, std::string_view utf8, QStringView prefix) {
    char16_t* out = reinterpret_cast<char16_t*>(field.data());
    if (!prefix.isEmpty()) {
        std::memcpy(out, prefix.data(), static_cast<std::size_t>(prefix.size()) * sizeof(char16_t));
    }
    const qsizetype written = TextFieldWriter::widenValidUtf8(utf8, out + prefix.size());
    // UTF-16 never needs more units than UTF-8 has bytes: only shrinking can happen.
    field.truncate(prefix.size() + written);
}

} // namespace

void TextFieldWriter::write(QString& field, int member, std::string_view utf8, QStringView prefix) {
    const qsizetype needed = prefix.size() + static_cast<qsizetype>(utf8.size());
    if (needed == 0) {
        field.clear();
        return;
    }
    // A buffer shared with m_last or another field is not detached and is left alone here, because
    // writing into it would change those texts too.
    if (field.isDetached() && field.capacity() >= needed) {
        field.resize(needed);
        fill(field, utf8, prefix);
        return;
    }
    Last& last = m_last[static_cast<std::size_t>(member)];
    if (!last.text.isNull() && last.bytes == utf8 && QStringView(last.prefix) == prefix) {
        field = last.text;
        return;
    }
    QString text(needed, Qt::Uninitialized);
    fill(text, utf8, prefix);
    field = text;
    // A long text leaves the slot as it was, so the earlier short text can still be shared. The
    // field then becomes the only owner of its buffer and can be overwritten in place next time.
    if (qsizetype(utf8.size()) > kSharedTextBytes || prefix.size() > kSharedTextBytes) {
        return;
    }
    last.bytes.assign(utf8);
    if (QStringView(last.prefix) != prefix) {
        last.prefix = prefix.toString();
    }
    last.text = std::move(text);
}

void TextFieldWriter::forget() {
    m_last = {};
}

qsizetype TextFieldWriter::widenValidUtf8(std::string_view utf8, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    char16_t* o = out;
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t block = 0;
            std::memcpy(&block, p, sizeof block);
            // A set top bit in any of the eight bytes means a multi-byte sequence. The step below
            // then takes one character, and the block test is tried again from there.
            if ((block & 0x8080808080808080ULL) != 0) {
                break;
            }
            for (int i = 0; i < 8; ++i) {
                o[i] = p[i];
            }
            p += 8;
            o += 8;
        }
        // The block loop may have used up the input exactly, and reading the lead byte would then
        // go past the end.
        if (p == end) {
            break;
        }
        const unsigned lead = *p;
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (end - p < length) {
            *o++ = QChar::ReplacementCharacter;
            break;
        }
        switch (length) {
        case 1:
            *o++ = static_cast<char16_t>(lead);
            break;
        case 2:
            *o++ = static_cast<char16_t>(((lead & 0x1Fu) << 6) | (p[1] & 0x3Fu));
            break;
        // For example, E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, one unit from three bytes.
        case 3:
            *o++ = static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) |
                                         (p[2] & 0x3Fu));
            break;
        // Code points above 0xFFFF need two units: F0 9F 98 80 gives 0x1F600, written as D83D
        // DE00.
        default: {
            const char32_t u = ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) |
                               ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            *o++ = QChar::highSurrogate(u);
            *o++ = QChar::lowSurrogate(u);
            break;
        }
        }
        p += length;
    }
    return o - out;
}

QString TextFieldWriter::decimal(int value) {
    // The longest text, -2147483648, takes 11 characters. Digits are filled in from the end
    // backwards.
    char digits[12];
    char* const end = digits + sizeof digits;
    char* first = end;
    // Unsigned, so that the lowest int has a magnitude too.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--first = '-';
    }
    QString text(end - first, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char* c = first; c != end; ++c) {
        *out++ = static_cast<char16_t>(*c);
    }
    return text;
}
