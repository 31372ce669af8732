#pragma once

#include <QString>

// The code points of the client's icon font ChoralinkIcons, by what they show. The state
// classes choose among them and hand the views ready-made texts (glyphText); the views never
// spell a code point.
namespace Glyph {
inline constexpr char16_t favoritesShown = 0xE800;
inline constexpr char16_t alarm = 0xE801;
inline constexpr char16_t back = 0xE802;
inline constexpr char16_t configurator = 0xE803;
inline constexpr char16_t device = 0xE804;
inline constexpr char16_t faq = 0xE805;
inline constexpr char16_t note = 0xE806;
inline constexpr char16_t favorite = 0xE807;
inline constexpr char16_t video = 0xE808;
inline constexpr char16_t news = 0xE809;
inline constexpr char16_t send = 0xE80A;
inline constexpr char16_t manual = 0xE80B;
inline constexpr char16_t zoneVolume = 0xE80C;
inline constexpr char16_t zoneMuted = 0xE80D;
inline constexpr char16_t zoneGroupVolume = 0xE80E;
inline constexpr char16_t directRoom = 0xE80F;
inline constexpr char16_t changelog = 0xE810;
inline constexpr char16_t repeat = 0xE811;
inline constexpr char16_t bluetooth = 0xE812;
inline constexpr char16_t info = 0xE813;
inline constexpr char16_t room = 0xE814;
inline constexpr char16_t debug = 0xE815;
inline constexpr char16_t search = 0xE816;
inline constexpr char16_t menu = 0xE817;
inline constexpr char16_t shuffle = 0xE818;
inline constexpr char16_t roomVolume = 0xE819;
inline constexpr char16_t roomMuted = 0xE81A;
inline constexpr char16_t groupVolume = 0xE81B;
inline constexpr char16_t tools = 0xE81C;
inline constexpr char16_t updateRunning = 0xE81D;
inline constexpr char16_t drawerUpdate = 0xE81E;
inline constexpr char16_t user = 0xE81F;
inline constexpr char16_t favorites = 0xE820;
inline constexpr char16_t stream = 0xE821;
inline constexpr char16_t zone = 0xE822;

// The one-character text that draws `codePoint` in the icon font; empty for 0 (no glyph).
inline QString glyphText(char16_t codePoint) {
    return codePoint == 0 ? QString() : QString(QChar(codePoint));
}
} // namespace Glyph
