#pragma once

#include <core/choralinkitem.h>

#include <QString>
#include <QUrl>

#include <optional>

// The rules that decide whether an input in a dialog becomes a command, and with which value.
// They read the item as the server last published it; the dialog composes and sends.
namespace DialogRules {

// A slider moved to `value`: the whole number to send, or nothing. A volume slider is not
// raised by a fifth of its range or more in one move (lowering is never limited); no slider
// sends the value it already stands at.
std::optional<int> sliderValue(const ChoralinkItem& item, double value);

// The volume slider of a timer entry moved to `value`: the whole number to send, or nothing.
std::optional<int> eventVolume(const ChoralinkItem& item, double value);

// A time confirmed in the picker: the HH:MM text to send, or nothing when it is the text the
// entry holds.
std::optional<QString> eventTime(const ChoralinkItem& item, int hours, int minutes);

// Day d (0 = Sunday) of a timer entry is set. A `days` text shorter than seven characters leaves
// the missing days unset.
bool isDaySet(const ChoralinkItem& item, int day);

// An option of a choice chosen at `position`: the position to send (the first option with that
// text), or nothing when it is the option shown or no option at all.
std::optional<int> choicePosition(const ChoralinkItem& item, int position);

// The option shown: the position of `selected`, or -1 when that is outside the options.
int shownChoice(const ChoralinkItem& item);

// An action entry with a picture and no caption: it is drawn as a cell of the picture grid.
bool isImageOnlyAction(const ChoralinkItem& item);

// Only web pages are opened from a dialog: the address comes from the network, and another
// scheme could start any program the platform has registered for it.
bool isOpenableUrl(const QUrl& url);

} // namespace DialogRules
