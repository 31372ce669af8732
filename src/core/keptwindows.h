#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>

// Which windows the parser keeps lists for, and the console line for lines of any other window.
// Only the thirteen windows "0" to "12" are ever shown; a list for every other name a peer sends
// would be memory that nothing frees, so such lines are dropped. Each dropped name is reported
// once, not once per line, and the names remembered for that are bounded too.
class KeptWindows {
public:
    // Names remembered as reported; a peer that sends more names gets one last line saying so.
    static constexpr std::size_t kReportedNames = 64;

    // Exactly "0" to "12": no sign, no leading zero, no blank.
    static bool isKept(std::string_view name);

    // The console line for a dropped line of window `name`: the first time for each name, and
    // nothing after that.
    std::optional<QString> reportDropped(std::string_view name);

    std::size_t reportedNames() const { return m_reported.size(); }

private:
    // Hashes, not names: a name may be megabytes long.
    std::unordered_set<std::size_t> m_reported;
    bool m_reportedOverflow = false;
};
