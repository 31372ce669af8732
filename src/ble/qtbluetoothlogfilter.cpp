#include "qtbluetoothlogfilter.h"

#include <QLoggingCategory>

#include <atomic>

namespace {

// The filter in place before this one: it applies the logging rules.
std::atomic<QLoggingCategory::CategoryFilter> previousFilter{nullptr};
std::atomic_bool installed{false};

} // namespace

void QtBluetoothLogFilter::install() {
    if (installed.exchange(true)) {
        return;
    }
    // installFilter runs the new filter over every category at once, so the previous one has
    // to be known before.
    previousFilter = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(&QtBluetoothLogFilter::filter);
}

bool QtBluetoothLogFilter::showsWrites(QLatin1StringView category) {
    // "qt.bluetooth" and its platform categories ("qt.bluetooth.bluez", ".android", ...).
    return category == QLatin1StringView("qt.bluetooth") ||
           category.startsWith(QLatin1StringView("qt.bluetooth."));
}

void QtBluetoothLogFilter::filter(QLoggingCategory* category) {
    if (const QLoggingCategory::CategoryFilter previous = previousFilter) {
        previous(category);
    }
    if (showsWrites(QLatin1StringView(category->categoryName()))) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}
