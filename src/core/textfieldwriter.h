#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <string>
#include <string_view>

// Writes the texts of decoded server lines into item fields, as cheaply as the hot path needs:
// ten thousand entries of a long list arrive at once, and their texts are most of the work.
//
// - The bytes were validated as UTF-8 by the JSON decoder, so they are widened to UTF-16 in one
//   pass without a second check (ASCII runs eight bytes at a time).
// - A field that owns a buffer large enough is overwritten in place: a window published again
//   with the same entries allocates nothing.
// - A text equal to the last one written for the same member is shared instead of copied: the
//   state, type, info and icon of a list's entries are mostly the same, and sharing saves an
//   allocation per entry and member.
class TextFieldWriter {
public:
    static constexpr int kMembers = 64;
    // Texts (and prefixes) longer than this are not remembered for sharing: the shared ones are
    // short (states, types, icon addresses), and a peer's long texts must not stay alive here.
    // The remembered texts take at most kMembers times a few times this.
    static constexpr qsizetype kSharedTextBytes = 512;

    // Writes prefix + text into `field`; `member` (0 .. kMembers - 1) names the member the text
    // came from, so that equal texts of one member are shared.
    void write(QString& field, int member, std::string_view utf8, QStringView prefix = {});
    // Forgets the shared texts, for a prefix that changed.
    void forget();

    // Widens UTF-8 that is known to be valid into `out`, which holds at least utf8.size()
    // units; returns the units written. A sequence cut short by the end of the input gives one
    // replacement character instead of a read past the end.
    static qsizetype widenValidUtf8(std::string_view utf8, char16_t* out);
    // The decimal text of a number, without the general number formatting.
    static QString decimal(int value);

private:
    struct Last {
        std::string bytes;
        QString prefix;
        QString text;
    };
    std::array<Last, kMembers> m_last;
};
