#pragma once

#include "mainscreencontext.h"
#include <core/choralinkitem.h>
#include <core/textentrystate.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The search of the browser: the "Search" entry of the browse list offers it, the server
// answers with a search prompt, the user types and submits, the results replace the list.
class SearchControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its search.")
    // The search bar replaces the title while the server's search prompt is held.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(TextEntryState* text READ text CONSTANT)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY changed)

public:
    explicit SearchControl(MainScreenContext context, QObject* parent = nullptr);

    bool shown() const { return hasSearchPopUpEntry(); }
    TextEntryState* text() { return &m_text; }
    // The server's search prompt is held: the popup entry through which a search is submitted.
    bool hasSearchPopUpEntry() const;
    // The popup entry a search is submitted through, none without a prompt.
    const ChoralinkItemPtr& searchItem() const { return m_searchItem; }
    // The browse list's entry captioned "Search" (in the language shown), none without one.
    const ChoralinkItemPtr& searchEntry() const { return m_searchEntry; }
    // The next publish of the popup window delivers the search prompt.
    bool searchRequested() const { return m_searchRequested; }
    // A search result is shown; the search entry is kept.
    bool searchActive() const { return m_searchActive; }
    const Pair& searchFilter() const { return m_searchFilter; }
    QStringList filterLabels() const;
    int filterIndex() const;
    void setFilterIndex(int index);

    // Whether `action` is the browse list's "Search" entry.
    bool isSearchEntry(const QString& action) const;
    // The title bar's search button: asks the server for its search prompt.
    void request();
    // The browse list's "Search" entry was tapped: the answer in the popup window is the
    // search prompt.
    void expectPrompt();
    // The user went elsewhere (the expanded player, the favourites): no prompt is expected.
    void withdrawRequest();
    // The browse list left the search (home, the favourites, another user): the results and
    // the search entry are forgotten.
    void leave();
    // Submits the typed text with the chosen filter; an empty text sends nothing.
    Q_INVOKABLE void submit(const QString& text);
    // Leaves the search: the prompt is forgotten and the field emptied.
    void clear();

    // A new browse list: its "Search" entry (captioned in the language shown) is remembered.
    void onBrowserPublished(const ChoralinkItemList& items);
    // A search prompt arrived in the popup window; it is taken when a search was asked for.
    void onPromptPublished(const ChoralinkItemList& items);

signals:
    void changed();
    // A new list follows: the browser fades out.
    void browserFadeOut();

private:
    void announce() { emit changed(); }

    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    TextEntryState m_text;
    ChoralinkItemPtr m_searchItem;
    ChoralinkItemPtr m_searchEntry;
    Pair m_searchFilter;
    bool m_searchRequested = false;
    bool m_searchActive = false;
};
