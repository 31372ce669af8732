/*
 * Decides whether an input leads to a command: the functions returning an optional give nothing
 * when the input is unusable or matches what the item already holds, and otherwise the value to
 * send. They keep no state and compare only with the item passed in.
 */
#include "dialogrules.h"

#include "eventtime.h"
#include <core/protocol.h>

#include <cmath>

namespace DialogRules {

std::optional<int> sliderValue(const ChoralinkItem& item, double value) {
    // NaN and infinity have to be turned away before the cast, which is undefined for them.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const int whole = int(std::trunc(value));
    if (whole == item.pos) {
        return std::nullopt;
    }
    // A volume may not jump up by a fifth of the maximum or more. With max 100 and pos 20, 39.9
    // passes as 39 and 40 is refused; going down is not limited.
    if (item.action().contains(Protocol::Marker::volume) && whole >= item.pos &&
        std::abs(double(item.pos) - value) >= double(item.max) / 5.0) {
        return std::nullopt;
    }
    return whole;
}

std::optional<int> eventVolume(const ChoralinkItem& item, double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const int whole = int(std::trunc(value));
    if (whole == item.volume) {
        return std::nullopt;
    }
    return whole;
}

std::optional<QString> eventTime(const ChoralinkItem& item, int hours, int minutes) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return std::nullopt;
    }
    const QString text = EventTime{hours, minutes}.toString();
    // Compared as text, so the same time written differently in the item counts as a change.
    if (text == item.time()) {
        return std::nullopt;
    }
    return text;
}

bool isDaySet(const ChoralinkItem& item, int day) {
    return day >= 0 && day < item.days().size() && item.days().at(day) == QLatin1Char('1');
}

int shownChoice(const ChoralinkItem& item) {
    const qsizetype count = item.choices().size();
    return item.selected >= 0 && item.selected < count ? item.selected : -1;
}

std::optional<int> choicePosition(const ChoralinkItem& item, int position) {
    const QStringList options = item.choices();
    if (position < 0 || position >= options.size()) {
        return std::nullopt;
    }
    const QString& chosen = options.at(position);
    const int shown = shownChoice(item);
    // Options are compared by text, and the first match is returned. For A, B, A with B shown,
    // position 2 gives 0; with the first A shown it gives nothing.
    if (shown >= 0 && options.at(shown) == chosen) {
        return std::nullopt;
    }
    return int(options.indexOf(chosen));
}

bool isImageOnlyAction(const ChoralinkItem& item) {
    return item.isKind(ChoralinkItemType::Action) && item.caption().isEmpty() &&
           !item.image().isEmpty();
}

// QUrl keeps the scheme in lower case, so "HTTPS" matches too; an address without a host is
// refused.
bool isOpenableUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace DialogRules
