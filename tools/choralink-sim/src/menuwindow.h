#pragma once

#include "serverline.h"

#include <QList>
#include <QString>

// One window as the server is about to send it: its entries in order (entry i carries
// item_id i), the popup kind and the entry to scroll to. MenuSession turns it into the
// "prepare" ... "publish" sequence, all at once or page by page.
struct MenuWindow {
    QString number;
    QList<ServerLine> entries;
    int popup = 0;
    QString scrollId;

    explicit MenuWindow(const QString& window = {}) : number(window) {}
    int next() const { return static_cast<int>(entries.size()); }
    void add(const ServerLine& line) { entries.append(line); }
};
