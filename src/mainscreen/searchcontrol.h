#pragma once

#include "choralinkitem.h"
#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class TextEntryState;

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

    bool shown() const;
    TextEntryState* text() const;
    QStringList filterLabels() const;
    int filterIndex() const;
    void setFilterIndex(int index);

    // Whether `action` is the browse list's "Search" entry.
    bool isSearchEntry(const QString& action) const;
    // The title bar's search button: asks the server for its search prompt.
    void request();
    // Submits the typed text with the chosen filter; an empty text sends nothing.
    Q_INVOKABLE void submit(const QString& text);
    // Leaves the search: the prompt is forgotten and the field emptied.
    Q_INVOKABLE void clear();

    // A new browse list: its "Search" entry (captioned in the language shown) is remembered.
    void onBrowserPublished(const ChoralinkItemList& items);
    // A search prompt arrived in the popup window; it is taken when a search was asked for.
    void onPromptPublished(const ChoralinkItemList& items);

signals:
    void changed();
    // A new list follows: the browser fades out.
    void browserFadeOut();

private:
    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
};
