/*
 * Turns rows of plain test data into fresh shared items, so that a test can state a window's
 * content as a list of aggregates and afterwards compare the objects it gets back by identity.
 */
#pragma once

#include <core/choralinkitem.h>

#include <QList>
#include <QString>

// Test windows written as tables: one row per entry, numbered by its position.
namespace EntryTable {

struct Entry {
    ChoralinkItemType kind = ChoralinkItemType::Action;
    QString action;
    QString state;
    QString icon;
    QString info;
    QString caption;
};
using Entries = QList<Entry>;

inline ChoralinkItemList makeItems(const Entries& entries) {
    ChoralinkItemList items;
    for (const Entry& e : entries) {
        ChoralinkItemPtr item = makeChoralinkItem();
        item->itemType = int(e.kind);
        // The size before the append is the row's position: "0" for the first.
        item->setItemId(QString::number(items.size()));
        item->setAction(e.action);
        item->setState(e.state);
        item->setIcon(e.icon);
        item->setInfo(e.info);
        item->setCaption(e.caption);
        items.append(item);
    }
    return items;
}

} // namespace EntryTable
