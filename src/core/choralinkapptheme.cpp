/*
 * Maps the theme to its two texts; the way back ignores its argument.
 */
#include "choralinkapptheme.h"

QString choralinkAppThemeText(ChoralinkAppTheme theme) {
    switch (theme) {
    case ChoralinkAppTheme::Dark:
        return QStringLiteral("ChoralinkAppTheme.DARK");
    }
    // Reached only by a value that is no enumerator; the text is then null.
    return {};
}

QString choralinkAppThemeStoredName(ChoralinkAppTheme theme) {
    switch (theme) {
    case ChoralinkAppTheme::Dark:
        return QStringLiteral("Dark");
    }
    return {};
}

ChoralinkAppTheme choralinkAppThemeFromStored(const QString& /*stored*/) {
    return ChoralinkAppTheme::Dark;
}
