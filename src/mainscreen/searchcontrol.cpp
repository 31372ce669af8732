/*
 * Tracks a search from the "Search" entry in the browse list through the server's prompt to the
 * results. request() or expectPrompt() arms a flag, the next non-empty popup publish is then taken
 * as the prompt, and submit() builds its command from that prompt's action. The browse entry and
 * the prompt are held separately: clear() drops the prompt, leave() drops the entry.
 */
#include "searchcontrol.h"

#include "applogging.h"
#include <core/protocol.h>

SearchControl::SearchControl(MainScreenContext context, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model),
      m_searchFilter(ChoralinkAppModel::searchFilters().first()) {}

bool SearchControl::hasSearchPopUpEntry() const {
    // Holding an item is not enough, as onPromptPublished() takes the first popup item without
    // looking at its action.
    return m_searchItem && m_searchItem->action().contains(Protocol::Marker::search);
}

QStringList SearchControl::filterLabels() const {
    QStringList labels;
    for (const Pair& filter : ChoralinkAppModel::searchFilters()) {
        labels << filter.first;
    }
    return labels;
}

int SearchControl::filterIndex() const {
    const QList<Pair>& filters = ChoralinkAppModel::searchFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // Compared by the second part, which is the one submit() sends. A filter that is not in
        // the list falls back to index 0.
        if (filters.at(i).second == m_searchFilter.second) {
            return int(i);
        }
    }
    return 0;
}

void SearchControl::setFilterIndex(int index) {
    const QList<Pair>& filters = ChoralinkAppModel::searchFilters();
    // Setting the current index again emits nothing, so a two-way binding in the view comes to
    // rest.
    if (index < 0 || index >= filters.size() || index == filterIndex()) {
        return;
    }
    m_searchFilter = filters.at(index);
    emit changed();
}

bool SearchControl::isSearchEntry(const QString& action) const {
    return m_searchEntry && action == m_searchEntry->action();
}

void SearchControl::request() {
    if (!m_searchEntry) {
        return;
    }
    // Armed before the action is sent, so the answer cannot arrive while the flag is still off.
    m_searchRequested = true;
    announce();
    m_model.sendAction(m_searchEntry->action());
}

void SearchControl::submit(const QString& typed) {
    const QString text = typed.trimmed();
    if (!m_searchItem || text.isEmpty()) {
        return;
    }
    // Typing " bach " sends the prompt's action, then "bach", a colon and the second part of the
    // filter.
    const QString command =
        m_searchItem->action() + text + QLatin1Char(':') + m_searchFilter.second;
    logMainWidget(QStringLiteral("MainWidget: search: ") + command);
    // Must be set before the results come in, or onBrowserPublished() would forget the search
    // entry when the result list lacks one.
    m_searchActive = true;
    announce();
    emit browserFadeOut();
    m_model.sendAction(command);
}

void SearchControl::clear() {
    m_searchItem.reset();
    m_text.clear();
    announce();
}

void SearchControl::expectPrompt() {
    m_searchRequested = true;
    announce();
}

void SearchControl::withdrawRequest() {
    if (!m_searchRequested) {
        return;
    }
    m_searchRequested = false;
    announce();
}

void SearchControl::leave() {
    m_searchActive = false;
    m_searchEntry.reset();
    announce();
}

void SearchControl::onBrowserPublished(const ChoralinkItemList& items) {
    if (!m_searchActive) {
        m_searchEntry.reset();
    }
    // Compared as UTF-8, as the entries keep their texts: a long window is scanned on every
    // publish, and a string made of every caption would cost more than the scan.
    const QByteArray search = m_context.texts.translate(u"Search").toUtf8();
    // This view points into the bytes of `search`, which therefore has to outlive the loop.
    const std::string_view searchBytes(search.constData(), std::size_t(search.size()));
    for (const ChoralinkItemPtr& item : items) {
        if (item->textField(ItemField::Caption) == searchBytes) {
            m_searchEntry = item;
            logMainWidget(QStringLiteral("MainWidget: _onListChanged: got search browser entry"));
            break;
        }
    }
    announce();
}

void SearchControl::onPromptPublished(const ChoralinkItemList& items) {
    // An empty publish leaves the request armed, so a later one can still deliver the prompt.
    // Without a request, popup contents are left alone.
    if (!m_searchRequested || items.isEmpty()) {
        return;
    }
    m_searchRequested = false;
    m_searchItem = items.first();
    logMainWidget(QStringLiteral("MainWidget: _onListChanged: got search item: ") +
                  items.first()->action());
    announce();
}
