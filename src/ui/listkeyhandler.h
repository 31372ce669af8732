#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The keyboard in a long list of cards (the browser's cards and cover grid, the playlist): the
// arrows move between cards, Home and End go to the first and the last entry, Page Up and Page
// Down move by a screenful, Enter uses the card and the context-menu key (or Shift+F10) opens its
// "more". The view forwards every key it gets to `handle` with the card it is on, and moves,
// taps or opens what the signals name; scrolling there asks the server for the pages of a long
// list as any other scrolling does.
class ListKeyHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The list's entries, how many stand side by side and how many rows one screen shows.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutChanged)
    Q_PROPERTY(int pageRows READ pageRows WRITE setPageRows NOTIFY layoutChanged)

public:
    explicit ListKeyHandler(QObject* parent = nullptr) : QObject(parent) {}

    int count() const { return m_count; }
    void setCount(int count);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    int pageRows() const { return m_pageRows; }
    void setPageRows(int rows);

    // A key on the card `current` (-1 when the list has none yet). True when the key was the
    // list's: then exactly one of the signals went out, or none when it would lead nowhere (Up
    // on the first card); false leaves the key to the window (Space, Tab, the shortcuts).
    Q_INVOKABLE bool handle(int key, int modifiers, int current);

signals:
    void layoutChanged();
    void moveRequested(int row);
    void activateRequested(int row);
    void menuRequested(int row);

private:
    // Where a moving key leads from `current` (possibly outside the list: nowhere to go);
    // nothing when the key does not move in this list.
    std::optional<int> target(int key, int current) const;

    int m_count = 0;
    int m_columns = 1;
    int m_pageRows = 1;
};
