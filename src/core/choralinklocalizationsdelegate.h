#pragma once

#include "choralinklocalizations.h"

#include <QLocale>

#include <memory>

// The loader the root application registers for its user-interface texts. The texts are compiled
// in, so loading completes at once and never needs repeating.
class ChoralinkLocalizationsDelegate {
public:
    bool isSupported(const QLocale& locale) const;
    std::unique_ptr<ChoralinkLocalizations> load(const QLocale& locale) const;
    bool shouldReload() const { return false; }
};
