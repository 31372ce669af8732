#pragma once

#include <QString>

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
