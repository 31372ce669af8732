/*
 * Turns a history's ring into two SVG path strings. A new history, a change of size and the
 * history's changed signal all lead to rebuild, which computes both paths and signals only when
 * one of them differs. Both path functions walk from the oldest slot to age 1, so points run from
 * left to right.
 */
#include "historytraces.h"

#include <algorithm>

namespace {

// x of the slot of this age (1 = the last slot that is over).
double xOf(int age, int capacity, double width) {
    const int last = capacity - 1; // ages 1 .. capacity - 1 are drawn
    // With a capacity of 2 the division below would be by zero; the single drawn slot goes to the
    // right edge.
    if (last <= 1) {
        return width;
    }
    // Capacity 5 and width 90 put ages 4, 3, 2, 1 at x 0, 30, 60, 90.
    return width * double(last - age) / double(last - 1);
}

// QString::number ignores the locale, so the decimal sign is the point that SVG needs. The
// trailing blank separates commands; callers trim the last one.
void appendPoint(QString& path, QChar command, double x, double y) {
    path += command;
    path += QString::number(x, 'f', 1);
    path += QLatin1Char(' ');
    path += QString::number(y, 'f', 1);
    path += QLatin1Char(' ');
}

} // namespace

HistoryTraces::HistoryTraces(QQuickItem* parent) : QQuickItem(parent) {}

void HistoryTraces::setHistory(RoomHistory* history) {
    if (m_history == history) {
        return;
    }
    // Without this the previous history would go on triggering rebuilds.
    disconnect(m_link);
    m_history = history;
    if (history != nullptr) {
        m_link = connect(history, &RoomHistory::changed, this, &HistoryTraces::rebuild);
    }
    emit historyChanged();
    rebuild();
}

void HistoryTraces::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        rebuild();
    }
}

void HistoryTraces::rebuild() {
    const QSizeF area = size();
    QString latency;
    QString faults;
    // The QPointer turns null when the history is destroyed; the next rebuild then leaves both
    // paths empty.
    if (m_history && !area.isEmpty()) {
        latency = latencyPathFor(m_history->ring(), area);
        faults = faultPathFor(m_history->ring(), area);
    }
    if (latency != m_latencyPath || faults != m_faultPath) {
        m_latencyPath = latency;
        m_faultPath = faults;
        emit tracesChanged();
    }
}

QString HistoryTraces::latencyPathFor(const HistoryRing& ring, QSizeF size) {
    // One pixel inside the edges, so that the stroke is not cut.
    const double top = 1.0;
    const double bottom = std::max(top, size.height() - 1.0);
    QString path;
    bool drawing = false;
    for (int age = ring.capacity() - 1; age >= 1; --age) {
        const HistoryRing::Slot& slot = ring.at(age);
        if (!slot.hasLatency()) {
            // The next slot with a latency starts a new subpath with "M", which leaves the gap
            // open.
            drawing = false;
            continue;
        }
        double share = 0;
        if (slot.target > 0) {
            // A latency equal to its target gives 0.5, so at height 102 y is 51; twice the target
            // or more stays at the top.
            share = std::clamp(slot.latency / (2.0 * slot.target), 0.0, 1.0);
        } else {
            // Without a positive target there is no scale to divide by.
            share = slot.latency > 0 ? 1.0 : 0.0;
        }
        const double y = bottom - share * (bottom - top);
        appendPoint(path, drawing ? QLatin1Char('L') : QLatin1Char('M'),
                    xOf(age, ring.capacity(), size.width()), y);
        drawing = true;
    }
    return path.trimmed();
}

QString HistoryTraces::faultPathFor(const HistoryRing& ring, QSizeF size) {
    // The largest count must be known before any bar can be scaled.
    qint64 most = 0;
    for (int age = 1; age < ring.capacity(); ++age) {
        most = std::max(most, ring.at(age).faults);
    }
    QString path;
    // Also keeps the division by the largest count below from being by zero.
    if (most == 0) {
        return path;
    }
    const double bottom = size.height();
    for (int age = ring.capacity() - 1; age >= 1; --age) {
        const qint64 faults = ring.at(age).faults;
        if (faults == 0) {
            continue;
        }
        // At least two pixels, so that a single lost packet still shows.
        const double height = std::max(2.0, bottom * double(faults) / double(most));
        const double x = xOf(age, ring.capacity(), size.width());
        // Each bar is a subpath of its own: at height 100 with a largest count of 200, 50 faults
        // rise 25 pixels and 1 fault rises 2.
        appendPoint(path, QLatin1Char('M'), x, bottom);
        appendPoint(path, QLatin1Char('L'), x, bottom - height);
    }
    return path.trimmed();
}
