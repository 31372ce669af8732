#pragma once

#include "itemtext.h"

#include <array>
#include <string_view>

// Writes the texts of decoded server lines into entry fields, as cheaply as the hot path needs:
// ten thousand entries of a long list arrive at once, and their texts are most of the work.
//
// - The bytes were validated as UTF-8 by the JSON decoder and are kept as UTF-8: a write is a
//   copy, and a text of up to seven bytes needs no allocation at all.
// - A field that already holds the text is left alone, and one that owns a block large enough
//   is overwritten in place: a window published again with the same entries allocates nothing.
// - A text equal to the last one written for the same member is shared instead of copied: the
//   state, type, info and icon of a list's entries are mostly the same, and sharing saves an
//   allocation per entry and member.
class TextFieldWriter {
public:
    static constexpr int kMembers = 64;
    // Texts (and prefixes) longer than this are not remembered for sharing: the shared ones are
    // short (states, types, icon addresses), and a peer's long texts must not stay alive here.
    // The remembered texts take at most kMembers times about twice this.
    static constexpr std::size_t kSharedTextBytes = 512;

    // Writes prefix + text into `field`; `member` (0 .. kMembers - 1) names the member the text
    // came from, so that equal texts of one member are shared.
    void write(ItemText& field, int member, std::string_view utf8, std::string_view prefix = {});

    // The decimal text of a number, without the general number formatting.
    static ItemText decimal(int value);

private:
    std::array<ItemText, kMembers> m_last;
};
