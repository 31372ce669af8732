#include "searchcontrol.h"

#include "applogging.h"
#include "textentrystate.h"

using Group = ChoralinkAppModel::StateGroup;

SearchControl::SearchControl(MainScreenContext context, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model) {
    connect(&m_model, &ChoralinkAppModel::searchStateChanged, this, &SearchControl::changed);
}

bool SearchControl::shown() const {
    return m_model.hasSearchPopUpEntry();
}

TextEntryState* SearchControl::text() const {
    return m_model.searchText();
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
        if (filters.at(i).second == m_model.searchFilter.second) {
            return int(i);
        }
    }
    return 0;
}

void SearchControl::setFilterIndex(int index) {
    const QList<Pair>& filters = ChoralinkAppModel::searchFilters();
    if (index < 0 || index >= filters.size() || index == filterIndex()) {
        return;
    }
    m_model.searchFilter = filters.at(index);
    emit changed();
}

bool SearchControl::isSearchEntry(const QString& action) const {
    return m_model.searchEntry && action == m_model.searchEntry->action;
}

void SearchControl::request() {
    if (!m_model.searchEntry) {
        return;
    }
    m_model.searchRequested = true;
    m_model.notify(Group::Search);
    m_model.sendAction(m_model.searchEntry->action);
}

void SearchControl::submit(const QString& typed) {
    const QString text = typed.trimmed();
    if (!m_model.searchItem || text.isEmpty()) {
        return;
    }
    const QString command =
        m_model.searchItem->action + text + QLatin1Char(':') + m_model.searchFilter.second;
    logMainWidget(QStringLiteral("MainWidget: search: ") + command);
    m_model.searchActive = true;
    m_model.notify(Group::Search);
    emit browserFadeOut();
    m_model.sendAction(command);
}

void SearchControl::clear() {
    m_model.clearSearch();
    m_model.notify(Group::Search);
}

void SearchControl::onBrowserPublished(const ChoralinkItemList& items) {
    if (!m_model.searchActive) {
        m_model.searchEntry.reset();
    }
    const QString search = m_context.texts.translate(u"Search");
    for (const ChoralinkItemPtr& item : items) {
        if (item->caption == search) {
            m_model.searchEntry = item;
            logMainWidget(QStringLiteral("MainWidget: _onListChanged: got search browser entry"));
            break;
        }
    }
    m_model.notify(Group::Search);
}

void SearchControl::onPromptPublished(const ChoralinkItemList& items) {
    if (!m_model.searchRequested || items.isEmpty()) {
        return;
    }
    m_model.searchRequested = false;
    m_model.searchItem = items.first();
    logMainWidget(QStringLiteral("MainWidget: _onListChanged: got search item: ") +
                  items.first()->action);
    m_model.notify(Group::Search);
}
