/*
 * Mirrors the room table of a debug connection as list rows and turns their figures into texts and
 * flags for the cards. follow() copies the rooms and then links to the connection's signals; from
 * there an insertion, removal or change updates the copy, runs draw() to set the changed flags,
 * and tells the views. The flags come from m_shown, which is kept by position and outlives the
 * rows until the next follow(). Histories take statistics lines through onRoomChanged() and plain
 * time through advance(), both on the model's own clock.
 */
#include "roomlistmodel.h"

#include "debugconnection.h"
#include "roomcardformat.h"

#include <QElapsedTimer>

// The default clock counts from the model's construction. The function shares the timer, so copies
// of it read the same start.
RoomListModel::RoomListModel(QObject* parent) : QAbstractListModel(parent) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    m_clock = [clock] {
        return clock->elapsed();
    };
}

RoomListModel::~RoomListModel() {
    stopFollowing();
}

qint64 RoomListModel::now() const {
    return m_clock();
}

void RoomListModel::stopFollowing() {
    for (const QMetaObject::Connection& link : std::as_const(m_links)) {
        disconnect(link);
    }
    m_links.clear();
    // The rows hold copies of the rooms, so they can still be read once the connection is gone.
    m_connection = nullptr;
}

void RoomListModel::follow(DebugConnection& connection, const RoomDebugTimings& timings) {
    // The old links go first, so that no signal of the former connection can touch the rows built
    // below.
    stopFollowing();
    beginResetModel();
    m_rows.clear();
    // With no earlier values left, draw() marks each first card as changed in full.
    m_shown.clear();
    m_timings = timings;
    m_connection = &connection;
    for (int i = 0; i < connection.roomCount(); ++i) {
        Row row;
        row.room = connection.room(i);
        // The row owns the history, and the model is its parent as well. A QObject deleted by its
        // owner leaves its parent's child list, so it is not deleted a second time.
        row.history = std::make_unique<RoomHistory>(m_timings, this);
        m_rows.push_back(std::move(row));
        draw(i);
    }
    endResetModel();
    m_links << connect(&connection, &DebugConnection::roomInserted, this,
                       &RoomListModel::onRoomInserted)
            << connect(&connection, &DebugConnection::roomRemoved, this,
                       &RoomListModel::onRoomRemoved)
            << connect(&connection, &DebugConnection::roomChanged, this,
                       &RoomListModel::onRoomChanged)
            << connect(&connection, &DebugConnection::roomsCleared, this,
                       &RoomListModel::onRoomsCleared)
            << connect(&connection, &QObject::destroyed, this, [this] { stopFollowing(); });
}

void RoomListModel::onRoomInserted(int index) {
    beginInsertRows(QModelIndex(), index, index);
    Row row;
    // The index is used for the connection's table and for the rows alike, so the table must
    // already hold the new room when the signal arrives.
    row.room = m_connection->room(index);
    row.history = std::make_unique<RoomHistory>(m_timings, this);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // Drawn before the insertion ends, so that a view reading the new row finds its flags set.
    draw(index);
    endInsertRows();
    // Rooms are added at the end; were one put in between, the cards below it moved.
    for (int i = index + 1; i < rowCount(); ++i) {
        draw(i);
    }
    if (index + 1 < rowCount()) {
        emit dataChanged(this->index(index + 1), this->index(rowCount() - 1));
    }
}

// Values in m_shown do not move up with the rows. If positions 0 to 2 showed 4, 7 and 7 lost
// packets and row 1 leaves, the last room is compared with the 7 of position 1 and its lost
// counter is not flagged. The entry of position 2 stays and meets the next room placed there.
void RoomListModel::onRoomRemoved(int index) {
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
    // The cards below moved up: each compares with what stood at its new position.
    for (int i = index; i < rowCount(); ++i) {
        draw(i);
    }
    if (index < rowCount()) {
        emit dataChanged(this->index(index), this->index(rowCount() - 1));
    }
}

void RoomListModel::onRoomChanged(int index, bool statistics) {
    Row& row = m_rows[size_t(index)];
    row.room = m_connection->room(index);
    // Other changes do not feed the history: they bring no new counter reading, and recording one
    // would add a latency point for the same figures.
    if (statistics) {
        const qint64 t = now();
        row.history->record(row.room, t);
        row.faultMark = row.history->grewRecently(t);
    }
    // Runs for either kind of change, so a change that leaves the figures equal clears the flags
    // set by the one before.
    draw(index);
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at);
}

// m_shown is kept here, so rooms listed again compare with the cards that stood there before.
void RoomListModel::onRoomsCleared() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void RoomListModel::advance() {
    const qint64 t = now();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        row.history->tick(t);
        const bool mark = row.history->grewRecently(t);
        // Only a mark that flips is reported, and for its one role, so an idle tick redraws no
        // card. The charts hear of new slots from their history's own signal. The changed flags
        // are left alone, as no new figures were drawn.
        if (mark != row.faultMark) {
            row.faultMark = mark;
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, {FaultMarkRole});
        }
    }
}

void RoomListModel::draw(int position) {
    Row& row = m_rows[size_t(position)];
    const Room& r = row.room;
    const Shown now{r.latency,    r.latencyMs, r.inserts,       r.requests,
                    r.interrupts, r.lost,      r.latencyOffset, r.pllFrequency};
    if (m_shown.size() <= size_t(position)) {
        m_shown.resize(size_t(position) + 1);
    }
    std::optional<Shown>& before = m_shown[size_t(position)];
    if (!before) {
        row.changed = EverythingChanged;
    } else {
        row.changed = (now.pllFrequency != before->pllFrequency ? PllChanged : 0u) |
                      (now.interrupts != before->interrupts ? InterruptsChanged : 0u) |
                      (now.lost != before->lost ? LostChanged : 0u) |
                      (now.inserts != before->inserts ? InsertsChanged : 0u) |
                      (now.requests != before->requests ? RequestsChanged : 0u);
    }
    // Kept after the comparison. Interrupts going from 3 to 5 set the flag, and a next draw with 5
    // clears it.
    before = now;
}

int RoomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RoomListModel::data(const QModelIndex& index, int role) const {
    // Rejects foreign, child and out-of-range indexes before the row number is used to read
    // m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = m_rows[size_t(index.row())];
    const Room& room = row.room;
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return QString(room.name + QStringLiteral(" | ") + room.alias);
    case AliasRole:
        return room.alias;
    case StateTextRole:
        return RoomCardFormat::stateName(room.state);
    case StreamingRole:
        return room.isStreaming();
    case LinkTextRole:
        return RoomCardFormat::linkText(room);
    case CastTextRole:
        return RoomCardFormat::castText(room);
    case LatencyTextRole:
        return RoomCardFormat::latencyText(room);
    case GaugePositionRole:
        return RoomCardFormat::gauge(room).position;
    case GaugeInBandRole:
        return RoomCardFormat::gauge(room).inBand;
    case GaugeClampedRole:
        return RoomCardFormat::gauge(room).clamped;
    case LatencyUsTextRole:
        return RoomCardFormat::latencyUsText(room);
    case SampleRateTextRole:
        return RoomCardFormat::sampleRateText(room);
    case PllTextRole:
        return RoomCardFormat::pllText(room);
    case PllChangedRole:
        return (row.changed & PllChanged) != 0;
    case InterruptsTextRole:
        return RoomCardFormat::counterText(u"interrupts", room.interrupts);
    case InterruptsChangedRole:
        return (row.changed & InterruptsChanged) != 0;
    case LostTextRole:
        return RoomCardFormat::counterText(u"lost", room.lost);
    case LostChangedRole:
        return (row.changed & LostChanged) != 0;
    case InsertsTextRole:
        return RoomCardFormat::counterText(u"inserts", room.inserts);
    case InsertsChangedRole:
        return (row.changed & InsertsChanged) != 0;
    case RequestsTextRole:
        return RoomCardFormat::counterText(u"requests", room.requests);
    case RequestsChangedRole:
        return (row.changed & RequestsChanged) != 0;
    case FaultMarkRole:
        return row.faultMark;
    case HistoryRole:
        // The pointer is lent: the history dies with its row.
        return QVariant::fromValue(row.history.get());
    default:
        return {};
    }
}

// The base class's default names are not merged in, so a delegate reads the title as "title" and
// not as "display".
QHash<int, QByteArray> RoomListModel::roleNames() const {
    return {
        {TitleRole, "title"},
        {AliasRole, "alias"},
        {StateTextRole, "stateText"},
        {StreamingRole, "streaming"},
        {LinkTextRole, "linkText"},
        {CastTextRole, "castText"},
        {LatencyTextRole, "latencyText"},
        {GaugePositionRole, "gaugePosition"},
        {GaugeInBandRole, "gaugeInBand"},
        {GaugeClampedRole, "gaugeClamped"},
        {LatencyUsTextRole, "latencyUsText"},
        {SampleRateTextRole, "sampleRateText"},
        {PllTextRole, "pllText"},
        {PllChangedRole, "pllChanged"},
        {InterruptsTextRole, "interruptsText"},
        {InterruptsChangedRole, "interruptsChanged"},
        {LostTextRole, "lostText"},
        {LostChangedRole, "lostChanged"},
        {InsertsTextRole, "insertsText"},
        {InsertsChangedRole, "insertsChanged"},
        {RequestsTextRole, "requestsText"},
        {RequestsChangedRole, "requestsChanged"},
        {FaultMarkRole, "faultMark"},
        {HistoryRole, "history"},
    };
}
