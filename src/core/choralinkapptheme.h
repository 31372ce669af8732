#pragma once

#include <QString>
#include <QtGlobal>

// The colour themes of the client. There is one; the type exists because the settings screen
// offers the choice and the preferences store a name for it.
enum class ChoralinkAppTheme {
    Dark,
};

// The enum's text form, "ChoralinkAppTheme.DARK", as the console shows it.
QString choralinkAppThemeText(ChoralinkAppTheme theme);

// The name written to the preferences ("Dark").
QString choralinkAppThemeStoredName(ChoralinkAppTheme theme);

// Any stored text, also one from an older version with more themes, gives the one theme there is.
ChoralinkAppTheme choralinkAppThemeFromStored(const QString& stored);

// The theme's fixed colours, 32-bit ARGB.
namespace ChoralinkThemeColors {
using Argb = quint32;
inline constexpr Argb primaryBlue = 0xFF1B6C90;
inline constexpr Argb primaryDarkBlue = 0xFF155570;
inline constexpr Argb primaryLightBlue = 0xFF228BB7;
inline constexpr Argb scaffoldBackground = 0xFF000000;
} // namespace ChoralinkThemeColors
