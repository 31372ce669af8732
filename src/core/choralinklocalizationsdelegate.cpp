/*
 * Creates a new text object for each load and leaves the question of supported languages to
 * ChoralinkLocalizations.
 */
#include "choralinklocalizationsdelegate.h"

bool ChoralinkLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return ChoralinkLocalizations::isSupportedLanguage(locale);
}

std::unique_ptr<ChoralinkLocalizations>
ChoralinkLocalizationsDelegate::load(const QLocale& locale) const {
    return std::make_unique<ChoralinkLocalizations>(locale);
}
