/*
 * Turns a drawer id into a page address by searching a fixed table and putting the path found on
 * the configured site.
 */
#include "infolinks.h"

#include <drawer/drawerid.h>

#include <array>
#include <utility>

std::optional<QUrl> InfoLinks::pageFor(const QString& drawerId) const {
    static constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 6> pages{{
        {DrawerId::news, QLatin1StringView("/en/tavik-news/")},
        {DrawerId::manuals, QLatin1StringView("/manuals")},
        {DrawerId::howTo, QLatin1StringView("/how-to-videos")},
        {DrawerId::faqs, QLatin1StringView("/faq")},
        {DrawerId::makerHome, QLatin1StringView()},
        {DrawerId::changelog, QLatin1StringView("/choralink3/changelog")},
    }};
    for (const auto& [id, path] : pages) {
        if (drawerId == id) {
            QUrl page = site;
            // setPath replaces the site's path instead of extending it: /base becomes /faq. An
            // empty table path keeps the site's own.
            page.setPath(path.isEmpty() ? site.path() : QString(path));
            return page;
        }
    }
    return std::nullopt;
}
