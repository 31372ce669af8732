#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The information pages of the maker's web site that the drawer opens. The site is a setting;
// the page paths are fixed.
struct InfoLinks {
    QUrl site{QStringLiteral("https://www.tavik.com")};

    // The page for a drawer id of the information section, or none for any other id.
    std::optional<QUrl> pageFor(const QString& drawerId) const;
};
