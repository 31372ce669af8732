#pragma once

#include "historyring.h"
#include "roomhistory.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The lines of a room's chart for the item's own size, as SVG path data for the Shape that draws
// them: the latency of every past slot on a scale from 0 to twice the room's latency (a gap
// where the room did not stream), and a bar for every slot in which lost packets or interrupts
// were added, as tall as their number against the most in the chart. Redrawn when the history
// moves on to its next slot or the item changes its size.
class HistoryTraces : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RoomHistory* history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(QString latencyPath READ latencyPath NOTIFY tracesChanged)
    Q_PROPERTY(QString faultPath READ faultPath NOTIFY tracesChanged)

public:
    explicit HistoryTraces(QQuickItem* parent = nullptr);

    RoomHistory* history() const { return m_history; }
    void setHistory(RoomHistory* history);
    QString latencyPath() const { return m_latencyPath; }
    QString faultPath() const { return m_faultPath; }

    // The slots drawn: every slot that is over, the oldest at the left edge, the last one at the
    // right edge; the slot still being filled waits for its turn.
    static QString latencyPathFor(const HistoryRing& ring, QSizeF size);
    static QString faultPathFor(const HistoryRing& ring, QSizeF size);

signals:
    void historyChanged();
    void tracesChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void rebuild();

    QPointer<RoomHistory> m_history;
    QMetaObject::Connection m_link;
    QString m_latencyPath;
    QString m_faultPath;
};
