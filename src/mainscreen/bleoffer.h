#pragma once

#include <functional>
#include <optional>

// Whether the speaker setup over Bluetooth LE ("Tavik Connect") is offered: wherever a
// Bluetooth LE backend is usable. Phones and macOS have one; Linux has one when a local adapter
// is present; Windows is left out. The program's own choice (the simulated speaker) decides on
// any platform.
namespace BleOffer {

enum class Os { Android, Ios, MacOs, Linux, Windows, Other };

Os currentOs();

// `adapterPresent` is asked only where the answer depends on it.
bool offered(Os os, std::optional<bool> chosen, const std::function<bool()>& adapterPresent);

} // namespace BleOffer
