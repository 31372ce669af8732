#pragma once

#include "room.h"
#include "roomdebugtimings.h"
#include "roomhistory.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DebugConnection;

// The room cards: one row per room of the debug connection, in its table's order. A room keeps
// its row while its figures change (a statistics line is a dataChanged of that row, never a
// reset), so its card stays in place at the console's pace.
//
// Changed values stand out: each row's counters and PLL value are compared with what the card
// at the same position showed before. The comparison is by position, not by room: when a room
// leaves, the cards below it compare with what stood at their new positions.
class RoomListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room debug screen owns its room cards.")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1, // "name | alias"
        AliasRole,
        StateTextRole,
        StreamingRole, // state 5: the gauge and the latency rows are shown
        LinkTextRole,
        CastTextRole,
        LatencyTextRole,
        GaugePositionRole,
        GaugeInBandRole,
        GaugeClampedRole,
        LatencyUsTextRole,
        SampleRateTextRole,
        PllTextRole,
        PllChangedRole,
        InterruptsTextRole,
        InterruptsChangedRole,
        LostTextRole,
        LostChangedRole,
        InsertsTextRole,
        InsertsChangedRole,
        RequestsTextRole,
        RequestsChangedRole,
        FaultMarkRole, // lost packets or interrupts grew a moment ago
        HistoryRole,   // the room's RoomHistory, for its chart
    };
    Q_ENUM(Role)

    using Clock = std::function<qint64()>;

    explicit RoomListModel(QObject* parent = nullptr);
    ~RoomListModel() override;

    // The rooms of a new screen: the rows and the values shown before are forgotten, and the
    // rows follow `connection` from now on.
    void follow(DebugConnection& connection, const RoomDebugTimings& timings);
    // The rows stay as they are: a screen that is no longer shown is not redrawn.
    void stopFollowing();
    // Milliseconds that never go back; the histories and the marks are kept by it.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Time passes: the charts move on and marks older than their time go out.
    void advance();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Room& roomAt(int row) const { return m_rows.at(size_t(row)).room; }
    RoomHistory* historyAt(int row) const { return m_rows.at(size_t(row)).history.get(); }

private:
    // The values a card compares with what its position showed last time.
    struct Shown {
        qint64 latency = 0;
        qint64 latencyMs = 0;
        qint64 inserts = 0;
        qint64 requests = 0;
        qint64 interrupts = 0;
        qint64 lost = 0;
        qint64 latencyOffset = 0;
        qint64 pllFrequency = 0;
    };
    enum Changed : unsigned {
        PllChanged = 1u << 0,
        InterruptsChanged = 1u << 1,
        LostChanged = 1u << 2,
        InsertsChanged = 1u << 3,
        RequestsChanged = 1u << 4,
        EverythingChanged = 0x1Fu,
    };
    struct Row {
        Room room;
        unsigned changed = EverythingChanged;
        bool faultMark = false;
        std::unique_ptr<RoomHistory> history;
    };

    void onRoomInserted(int index);
    void onRoomRemoved(int index);
    void onRoomChanged(int index, bool statistics);
    void onRoomsCleared();
    // Compares the row with what its position showed and keeps its values for the next time.
    void draw(int row);
    qint64 now() const;

    DebugConnection* m_connection = nullptr;
    QList<QMetaObject::Connection> m_links;
    RoomDebugTimings m_timings;
    Clock m_clock;
    std::vector<Row> m_rows;
    std::vector<std::optional<Shown>> m_shown; // by position
};
