/*
 * Decides by name whether a window is kept and words the console line for names that are not,
 * remembering a limited number of hashes to avoid repeats.
 */
#include "keptwindows.h"

#include "protocol.h"

#include <functional>

bool KeptWindows::isKept(std::string_view name) {
    if (name.size() == 1) {
        return name[0] >= '0' && name[0] <= '9';
    }
    static_assert(Protocol::Window::count == 13, "the two-digit names below are 10 to 12");
    return name.size() == 2 && name[0] == '1' && name[1] >= '0' && name[1] <= '2';
}

std::optional<QString> KeptWindows::reportDropped(std::string_view name) {
    const std::size_t hash = std::hash<std::string_view>{}(name);
    if (m_reported.contains(hash)) {
        return std::nullopt;
    }
    // With 64 names remembered, the next new one sets the flag and gets the closing line, and
    // later new ones get nothing. None of them is inserted, so the set stops growing.
    if (m_reported.size() >= kReportedNames) {
        if (m_reportedOverflow) {
            return std::nullopt;
        }
        m_reportedOverflow = true;
        return QStringLiteral("Parser: more windows that are not kept, their lines are dropped");
    }
    m_reported.insert(hash);
    // A name is shown cut short: it comes from the peer and may be of any length.
    constexpr std::size_t kShown = 40;
    QString shown = QString::fromUtf8(name.data(), qsizetype(std::min(name.size(), kShown)));
    if (name.size() > kShown) {
        shown += QStringLiteral("...");
    }
    return QStringLiteral("Parser: window \"") + shown +
           QStringLiteral("\" is not kept, its lines are dropped");
}
