#pragma once

#include <QLatin1StringView>

class QLoggingCategory;

// Keeps the bytes written to a speaker out of the console. Qt Bluetooth's debug lines show every
// characteristic write with its value in hex ("Written Char:"), and the command that joins a
// network carries the Wi-Fi passphrase; logging rules that switch every category on (a
// developer's QT_LOGGING_RULES="*=true") would print it. The filter runs after the rules, each
// time they change, and keeps the debug and info levels of these categories off; their warnings
// stay on (they name characteristics and errors, never values).
class QtBluetoothLogFilter {
public:
    // Installs the filter once per process, over whatever filter is in place; later calls do
    // nothing.
    static void install();
    // Whether the category's debug lines may show written bytes.
    static bool showsWrites(QLatin1StringView category);

private:
    static void filter(QLoggingCategory* category);
};
