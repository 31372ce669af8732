/*
 * Checks the app model, its per-window list models, the paging driven by scroll positions and the
 * parser's signals, all without a GUI. A lookup test publishes hand-made items under a window's
 * number and compares what the model answers: "1" holds rooms, "2" the mixer, "3" the playlist,
 * "4" the browser, "9" zones and "12" devices. Items are shared pointers, so equality between
 * lists means the same objects, not the same content. Paging tests need a live link and use a
 * fixture that plays the menu server on loopback. There the server must be listening before the
 * model connects, and the commands it recorded are the result.
 */
#include "../common/consolelog.h"
#include "../common/entrytable.h"
#include "../common/heldports.h"
#include "../common/loopbackmenuserver.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkconnection.h>
#include <core/choralinkitemlistmodel.h>
#include <core/parser.h>
#include <core/scrollposition.h>
#include <core/textentrystate.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Kind = ChoralinkItemType;

using EntryTable::Entries;
using EntryTable::Entry;
using EntryTable::makeItems;

// These rows are positional aggregates in the order kind, action, state, icon, info, caption. Five
// of the six members are texts, so reordering them in Entry would still compile and silently put
// values in the wrong field. A state of "1" marks the entry as active.
Entry room(const QString& marker, const QString& state = {}, const QString& icon = {}) {
    return {Kind::Action, u"menu:room:"_qs + marker, state, icon, {}, {}};
}
Entry zone(const QString& marker, const QString& state = {}) {
    return {Kind::Action, u"menu:zone:"_qs + marker, state, {}, {}, {}};
}
Entry button(const QString& action, const QString& state = {}) {
    return {Kind::Button, action, state, {}, {}, {}};
}
// The second argument is the icon here, not the state as in the helpers above, because playlist
// titles are told apart by their icon.
Entry track(const QString& action, const QString& icon = {}) {
    return {Kind::Action, action, {}, icon, {}, {}};
}

// A model whose connection is up, with a fixed address on loopback and scaled timings.
struct ConnectedModel {
    // The order of these members matters. The model's initializer reads the ports of the two
    // holders, so they have to be built first; being destroyed last, they also keep both ports
    // taken until the model and its connection are gone.
    LoopbackMenuServer server;
    SharedUdpPort discovery;
    ChoralinkAppModel model;

    // Static, because the constructor calls it while the model member does not exist yet.
    static Timings fastTimings() {
        Timings t;
        t.reconnect = Timings::Ms(10);
        t.discoveryWait = Timings::Ms(50);
        t.keepAlive = Timings::Ms(60000); // keeps the keep-alive out of the recorded lines
        return t;
    }
    // A discovery run, should one start, stays on a port the test holds.
    static Endpoints loopback(quint16 port, quint16 discoveryPort) {
        Endpoints e;
        e.menuServerPort = port;
        // This is the broadcast address of the loopback network, so a discovery request sent there
        // stays on this machine.
        e.discoveryTarget = QStringLiteral("127.255.255.255");
        e.discoveryTargetPort = discoveryPort;
        e.discoveryPort = discoveryPort;
        return e;
    }

    ConnectedModel() : model(fastTimings(), loopback(server.port(), discovery.port())) {
        // Both settings have to precede initConnection(), which takes them up when it sets up the
        // connection. With the lookup left on, the fixed address would not be used and a discovery
        // run would start instead.
        model.setAutoIpLookup(false);
        model.setServerIp(QStringLiteral("127.0.0.1"));
        model.initConnection();
    }
    // Two waits of up to five seconds each. The first ends when the server has seen the
    // authorization request and written its answer; that answer still has to travel back and be
    // parsed, so the second polls the model's own side. Both turn the event loop, without which
    // the sockets would not move. When the first fails, the second is skipped.
    bool connect() {
        return server.acceptClient() &&
               QTest::qWaitFor([this] { return model.connection()->isConnected(); }, 5000);
    }
    // Every command sent so far: a marker line sent last shows that nothing is still on its
    // way.
    QStringList commandsSoFar() {
        // TCP delivers in order, so once the marker has been recorded, everything sent before it
        // has been recorded too. The search starts at the first recorded line, so this is meant to
        // be called once per fixture, or after clearLines().
        const QString marker = QStringLiteral("end-of-test-marker");
        model.sendAction(marker);
        if (!server.waitForLine(marker)) {
            // A text that no test expects makes the caller's comparison fail with the reason in
            // its output, instead of returning a list that might be incomplete.
            return {QStringLiteral("marker not received")};
        }
        // The marker goes through the same list as real commands, so it is taken out before the
        // caller compares.
        QStringList commands = server.commands();
        commands.removeAll(marker);
        return commands;
    }
};

// A null pointer does not count as empty: the test wants an object that can be read. Only action,
// caption, state and kind are looked at, so an item with just an icon or an info text would still
// pass.
bool isEmptyItem(const ChoralinkItemPtr& item) {
    return item && item->action().isEmpty() && item->caption().isEmpty() &&
           item->state().isEmpty() && item->itemType == int(Kind::Action);
}

} // namespace

// The macro specializes a Qt template and therefore has to stand outside the unnamed namespace.
// Entry is the row type carried by the Entries columns of the data tables below.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(ChoralinkItemType)

class TestChoralinkAppModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order of their declaration. Each test builds its own
    // objects, so none relies on an earlier one having run.
    void initialState();
    void searchFilters();
    void windowsKeepTheSharedItems();
    void replacedEntriesWaitForTheFrame();
    // A slot named like a test with _data appended is not a test itself: Qt Test calls it first to
    // fill the table, then calls the test once for each row.
    void windowsOutsideTheRangeAreNotKept_data();
    void windowsOutsideTheRangeAreNotKept();
    void listModelKeepsDelegatesForTheSameItems();
    void listModelKeepsRowsWhenEntriesArrive();
    void listModelChangesRowsForAnotherList_data();
    void listModelChangesRowsForAnotherList();
    void listModelRolesReadTheSharedItem();
    void listModelWritesOnlyViewFields();
    void listModelPassesTheModelTester();
    void getActiveItem_data();
    void getActiveItem();
    void getActiveRoomOrZoneWindow_data();
    void getActiveRoomOrZoneWindow();
    void isActiveRoomZoneOn_data();
    void isActiveRoomZoneOn();
    void getItemPlayingIndex_data();
    void getItemPlayingIndex();
    void playlistLookups();
    void mixerLookups();
    void roomLookups();
    void deviceLookups_data();
    void deviceLookups();
    void paging_data();
    void paging();
    void onlyThePlaylistWritesItsEntryExtent();
    void noConnectionNoSend();
    void initConnectionUsesTheFixedAddressOnlyWithoutLookup();
    void replacedConnectionGoesWithTheModel();
    void serverLinesReachTheSignals();
    void textEntrySelection();
};

void TestChoralinkAppModel::initialState() {
    ChoralinkAppModel model;
    // The windows "0" to "12" exist from the start, each with an empty list and a list model, so a
    // view can bind to one before the server has sent anything.
    QCOMPARE(model.windows().size(), std::size_t(13));
    for (int i = 0; i < 13; ++i) {
        QVERIFY(model.hasWindow(QString::number(i)));
        QVERIFY(model.window(QString::number(i)).isEmpty());
        QVERIFY(model.windowModel(QString::number(i)));
    }
    QVERIFY(model.busy());
    QVERIFY(model.autoIpLookup());
    QVERIFY(!model.connected() && !model.mainScreenVisible());
    QVERIFY(model.connectionErrorString().isEmpty());
    QCOMPARE(model.popup(), 0);
    // Two kinds of "nothing" stand side by side: player() gives an empty item that can be read at
    // once, while volumeItem() is null and has to be checked by its caller.
    QVERIFY(isEmptyItem(model.player()));
    QVERIFY(!model.volumeItem());
    QVERIFY(!model.serverIp() && !model.preferences() && !model.connection());
}

void TestChoralinkAppModel::searchFilters() {
    // The second text cannot be derived from the first by lowering its case: "Playlist" goes with
    // "playlists". The comparison covers the order as well.
    const QList<Pair> expected = {{u"Tracks"_qs, u"tracks"_qs},
                                  {u"Albums"_qs, u"albums"_qs},
                                  {u"Artists"_qs, u"artists"_qs},
                                  {u"Playlist"_qs, u"playlists"_qs}};
    QCOMPARE(ChoralinkAppModel::searchFilters(), expected);
}

void TestChoralinkAppModel::windowsKeepTheSharedItems() {
    ChoralinkAppModel model;
    const ChoralinkItemList items = makeItems({track(u"a"_qs), track(u"b"_qs)});
    QVERIFY(model.publishWindow(u"4"_qs, items));
    // Compares pointers, so it proves that the model kept the very objects it was given. Copies
    // with equal content would fail here, and later changes to an item would no longer show in the
    // window.
    QCOMPARE(model.window(u"4"_qs), items);
    // A change made elsewhere (the parser refilling an entry) is seen through the model.
    items.at(1)->setCaption(u"changed"_qs);
    QCOMPARE(model.window(u"4"_qs).at(1)->caption(), u"changed"_qs);
    QCOMPARE(model.windowModel(u"4"_qs)->items(), items);
}

// Entries a publish replaced live until the window's frame is out (releaseReplacedItems), and
// never longer than the next publish of the same window.
void TestChoralinkAppModel::replacedEntriesWaitForTheFrame() {
    ChoralinkAppModel model;
    // Weak pointers watch the entries without owning them, so the number still alive tells whether
    // the model holds them.
    const auto alive = [](const std::vector<std::weak_ptr<ChoralinkItem>>& items) {
        return std::count_if(items.begin(), items.end(),
                             [](const auto& w) { return !w.expired(); });
    };
    const auto watch = [](const ChoralinkItemList& items) {
        return std::vector<std::weak_ptr<ChoralinkItem>>(items.begin(), items.end());
    };
    std::vector<std::weak_ptr<ChoralinkItem>> first;
    std::vector<std::weak_ptr<ChoralinkItem>> second;
    {
        // The block limits the test's own references. After its end, an entry of either list is
        // alive only because the model holds it, which is what the counts below measure.
        const ChoralinkItemList a = makeItems({track(u"a"_qs), track(u"b"_qs)});
        first = watch(a);
        QVERIFY(model.publishWindow(u"4"_qs, a));
        // The same objects again: nothing is replaced.
        QVERIFY(model.publishWindow(u"4"_qs, a));
        QCOMPARE(model.replacedItemCount(), 0);
        const ChoralinkItemList b = makeItems({track(u"c"_qs)});
        second = watch(b);
        QVERIFY(model.publishWindow(u"4"_qs, b));
        // Window 3 was empty, so this publish replaces nothing and the count below stays at the
        // two entries that window 4 gave up.
        QVERIFY(model.publishWindow(u"3"_qs, makeItems({track(u"p"_qs)})));
    }
    // Nobody but the model holds the first list, and it waits for the frame.
    QCOMPARE(alive(first), 2);
    QCOMPARE(model.replacedItemCount(), 2);
    QCOMPARE(model.window(u"4"_qs).at(0)->action(), u"c"_qs);
    QCOMPARE(model.windowModel(u"4"_qs)->count(), 1);

    // A second publish without a frame in between frees the first replaced list at once.
    QVERIFY(model.publishWindow(u"4"_qs, makeItems({track(u"d"_qs)})));
    // Waiting entries do not add up: the publish of "d" drops "a" and "b" and puts "c" in their
    // place, so the count goes from 2 to 1, not to 3.
    QCOMPARE(alive(first), 0);
    QCOMPARE(alive(second), 1);
    QCOMPARE(model.replacedItemCount(), 1);

    // Called here in place of a finished frame. It lets go of "c" alone; the lists now shown in
    // windows 4 and 3 have to survive it.
    model.releaseReplacedItems();
    QCOMPARE(alive(second), 0);
    QCOMPARE(model.replacedItemCount(), 0);
    QCOMPARE(model.window(u"4"_qs).at(0)->action(), u"d"_qs);
    QCOMPARE(model.window(u"3"_qs).at(0)->action(), u"p"_qs);
}

void TestChoralinkAppModel::windowsOutsideTheRangeAreNotKept_data() {
    QTest::addColumn<QString>("window");
    // 13 and -1 are the nearest numbers beyond either end of the range 0 to 12.
    QTest::newRow("13") << u"13"_qs;
    QTest::newRow("-1") << u"-1"_qs;
    QTest::newRow("empty") << QString();
    // "04" converts to 4, which is within the range. The row shows that a window is found by its
    // exact text, not by its numeric value.
    QTest::newRow("leading zero") << u"04"_qs;
}

void TestChoralinkAppModel::windowsOutsideTheRangeAreNotKept() {
    QFETCH(QString, window);
    ChoralinkAppModel model;
    QVERIFY(!model.publishWindow(window, makeItems({track(u"a"_qs)})));
    QVERIFY(!model.hasWindow(window));
    // An unknown window reads as an empty list, but its list model is null, so a caller of
    // windowModel() has to check the result.
    QVERIFY(model.window(window).isEmpty());
    QVERIFY(!model.windowModel(window));
    // Neither the refused publish nor the lookups may create a window in passing, as reading a map
    // through operator[] would.
    QCOMPARE(model.windows().size(), std::size_t(13));
}

void TestChoralinkAppModel::listModelKeepsDelegatesForTheSameItems() {
    ChoralinkItemListModel listModel;
    const ChoralinkItemList items = makeItems({track(u"a"_qs), track(u"b"_qs), track(u"c"_qs)});
    listModel.setItems(items);

    // The spies are attached after the first setItems(), so they count only what the second one
    // reports.
    QSignalSpy reset(&listModel, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&listModel, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&listModel, &ChoralinkItemListModel::countChanged);
    QSignalSpy replaced(&listModel, &ChoralinkItemListModel::listReplaced);
    QSignalSpy entries(&listModel, &ChoralinkItemListModel::entriesChanged);
    // The caption changes inside a shared object. The list handed over next holds the same
    // pointers as before, so comparing the two lists would find no difference, yet the views have
    // to be told to read again.
    items.at(2)->setCaption(u"new caption"_qs);
    listModel.setItems(ChoralinkItemList(items)); // a copy of the list, the same objects

    QCOMPARE(reset.count(), 0);
    QCOMPARE(count.count(), 0);
    // The same list: a view keeps its position.
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(entries.count(), 1);
    QCOMPARE(changed.count(), 1);
    // A single report covers rows 0 to 2 although only row 2 has a new caption, because equal
    // pointers do not tell which entry was refilled.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
    QCOMPARE(listModel.data(listModel.index(2), ChoralinkItemListModel::CaptionRole).toString(),
             u"new caption"_qs);
}

void TestChoralinkAppModel::listModelKeepsRowsWhenEntriesArrive() {
    // A long list prepared with its full count and filled a page at a time: the positions not
    // yet sent share one empty entry, and an entry that arrives there is a change of its row,
    // not a new list (a reset would send the view back to the top).
    ChoralinkItemListModel listModel;
    // One object stands for each position not yet sent, so the list holds the same pointer twice
    // after the first entry.
    const ChoralinkItemPtr empty = makeChoralinkItem();
    ChoralinkItemList items = makeItems({track(u"a"_qs)});
    items << empty << empty;
    listModel.setItems(items);
    QSignalSpy reset(&listModel, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&listModel, &QAbstractItemModel::dataChanged);

    ChoralinkItemList filled = items;
    // Two rows are made and the second one taken, so that the arriving item has the id "1",
    // matching the position it fills.
    filled[1] = makeItems({track(u"b"_qs), track(u"b"_qs)}).at(1);
    listModel.setItems(filled);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(listModel.itemAt(1), filled.at(1));

    QSignalSpy replaced(&listModel, &ChoralinkItemListModel::listReplaced);
    QCOMPARE(replaced.count(), 0);

    // An entry of its own replaced by another is a new list, though not a reset.
    ChoralinkItemList other = filled;
    other[0] = makeItems({track(u"c"_qs)}).at(0);
    listModel.setItems(other);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(reset.count(), 0);
}

void TestChoralinkAppModel::listModelChangesRowsForAnotherList_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("longer") << 2 << 5;
    QTest::newRow("shorter") << 5 << 2;
    // The server prepared the window with another count meanwhile: new objects, same count.
    QTest::newRow("same count, other entries") << 3 << 3;
    // With an empty list on one side the two lists have no rows in common, so this row and the
    // next expect no "changed" report.
    QTest::newRow("from empty") << 0 << 3;
    QTest::newRow("to empty") << 3 << 0;
}

void TestChoralinkAppModel::listModelChangesRowsForAnotherList() {
    QFETCH(int, before);
    QFETCH(int, after);
    // Builds new objects on each call. Two lists of equal length agree in ids and kinds and differ
    // only in their captions and identity, which is just the case where the count gives no hint of
    // the change.
    const auto list = [](const QString& prefix, int count) {
        Entries entries;
        for (int i = 0; i < count; ++i) {
            entries << Entry{.caption = prefix + QString::number(i)};
        }
        return makeItems(entries);
    };
    // Reads through data(), as a view does, so it shows what the model answers at that moment
    // rather than what its list holds.
    const auto captions = [](const ChoralinkItemListModel& model) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) {
            texts << model.data(model.index(row), ChoralinkItemListModel::CaptionRole).toString();
        }
        return texts;
    };
    ChoralinkItemListModel listModel;
    // Set before the tester and the connections below, so that the recorded order belongs to the
    // second setItems() alone.
    listModel.setItems(list(u"old"_qs, before));
    // The tester checks that the shared rows hold the old entries until their change is
    // reported, and every other rule a view relies on.
    QAbstractItemModelTester tester(&listModel,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList order;
    for (const auto& [signal, name] : {std::pair{&QAbstractItemModel::rowsInserted, "inserted"},
                                       std::pair{&QAbstractItemModel::rowsRemoved, "removed"}}) {
        // The name is copied into the lambda because the binding ends with this pass of the loop,
        // while the connection is used later. The other captures refer to locals that outlive the
        // loop.
        QObject::connect(
            &listModel, signal, [&, name = name](const QModelIndex&, int first, int last) {
                order << u"%1 %2-%3"_qs.arg(QLatin1StringView(name)).arg(first).arg(last);
            });
    }
    QObject::connect(&listModel, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last) {
                         order << u"changed %1-%2"_qs.arg(first.row()).arg(last.row());
                     });
    QObject::connect(&listModel, &ChoralinkItemListModel::countChanged,
                     [&] { order << u"count"_qs; });
    QObject::connect(&listModel, &ChoralinkItemListModel::listReplaced,
                     [&] { order << u"replaced"_qs; });
    // Whoever reads the whole list on entriesChanged reads the new one, and only once.
    QList<QStringList> whole;
    QObject::connect(&listModel, &ChoralinkItemListModel::entriesChanged,
                     [&] { whole << captions(listModel); });
    QSignalSpy reset(&listModel, &QAbstractItemModel::modelReset);

    const ChoralinkItemList items = list(u"new"_qs, after);
    listModel.setItems(items);

    // The rows at the end change first, then the shared ones, then come the summary signals. From
    // 2 to 5 entries gives "inserted 2-4", "changed 0-1", "count", "replaced"; from 5 to 2 gives
    // "removed 2-4", "changed 0-1", "count", "replaced"; from 3 to 3 only "changed 0-2" and
    // "replaced".
    QStringList expected;
    if (after > before) {
        expected << u"inserted %1-%2"_qs.arg(before).arg(after - 1);
    } else if (after < before) {
        expected << u"removed %1-%2"_qs.arg(after).arg(before - 1);
    }
    // Only rows present in both lists are reported as changed. New rows were announced by their
    // insertion and removed ones are gone, so the smaller count sets the range.
    if (std::min(before, after) > 0) {
        expected << u"changed 0-%1"_qs.arg(std::min(before, after) - 1);
    }
    if (before != after) {
        expected << u"count"_qs;
    }
    // Expected in each case and last, so whoever reacts to it, for instance by moving a view,
    // finds rows and count already settled.
    expected << u"replaced"_qs;
    QCOMPARE(order, expected);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(listModel.items(), items);
    // When the new list is empty this still asks for one report, holding an empty list of
    // captions.
    QCOMPARE(whole, QList<QStringList>{captions(listModel)});
    QCOMPARE(captions(listModel).size(), after);
    if (after > 0) {
        QCOMPARE(captions(listModel).first(), u"new0"_qs);
    }
}

void TestChoralinkAppModel::listModelRolesReadTheSharedItem() {
    ChoralinkItemListModel listModel;
    // Built by hand because an Entry row has no choice, number or action variants. The values
    // differ from field to field, so a role that reads the wrong member shows up.
    ChoralinkItemPtr item = makeChoralinkItem();
    item->itemType = int(Kind::Choice);
    item->setAction(u"act"_qs);
    item->setChoice(u"a;b;"_qs);
    item->selected = 1;
    item->min = 2;
    item->max = 9;
    item->pos = 5;
    item->setIcon(u"icon"_qs);
    item->setIconAction(u"icon act"_qs);
    item->setPopupAction(u"popup act"_qs);
    item->setDragAction(u"drag act"_qs);
    item->setTypeImage(u"type image"_qs);
    listModel.setItems({item});

    const QHash<int, QByteArray> names = listModel.roleNames();
    const QModelIndex index = listModel.index(0);
    // Finds the role by its name, as a QML delegate does. QHash::key() gives 0, which is
    // Qt::DisplayRole, for a name that is not there, so a wrong name does not raise an error of
    // its own.
    const auto role = [&](const QByteArray& name) {
        return listModel.data(index, names.key(name));
    };
    QCOMPARE(role("itemType").toInt(), int(Kind::Choice));
    QCOMPARE(role("action").toString(), u"act"_qs);
    // The choice text is passed on whole, with its final semicolon; the list model does not split
    // it.
    QCOMPARE(role("choice").toString(), u"a;b;"_qs);
    QCOMPARE(role("selected").toInt(), 1);
    QCOMPARE(role("min").toInt(), 2);
    QCOMPARE(role("max").toInt(), 9);
    QCOMPARE(role("pos").toInt(), 5);
    QCOMPARE(role("icon").toString(), u"icon"_qs);
    QCOMPARE(role("iconAction").toString(), u"icon act"_qs);
    QCOMPARE(role("popupAction").toString(), u"popup act"_qs);
    QCOMPARE(role("dragAction").toString(), u"drag act"_qs);
    QCOMPARE(role("typeImage").toString(), u"type image"_qs);
    // Every role has its own name.
    QCOMPARE(QSet<QByteArray>(names.cbegin(), names.cend()).size(), names.size());
}

void TestChoralinkAppModel::listModelWritesOnlyViewFields() {
    ChoralinkItemListModel listModel;
    const ChoralinkItemList items = makeItems({track(u"a"_qs), track(u"b"_qs)});
    listModel.setItems(items);
    QSignalSpy changed(&listModel, &QAbstractItemModel::dataChanged);

    QVERIFY(listModel.setChecked(1, 2));
    // The write goes through to the shared object, so the test sees it in its own list. The field
    // is a number, and the 2 has to come back as 2, not merely as true.
    QCOMPARE(items.at(1)->checked, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);

    QVERIFY(listModel.setText(0, u"typed"_qs));
    QCOMPARE(items.at(0)->text(), u"typed"_qs);

    // The server's fields are not the view's to change.
    QVERIFY(!listModel.setData(listModel.index(0), u"x"_qs, ChoralinkItemListModel::ActionRole));
    QCOMPARE(items.at(0)->action(), u"a"_qs);
    // 2 is the first row past the two entries and -1 the one before them. Both are refused with
    // false.
    QVERIFY(!listModel.setChecked(2, 1));
    QVERIFY(!listModel.setChecked(-1, 1));
}

void TestChoralinkAppModel::listModelPassesTheModelTester() {
    ChoralinkItemListModel listModel;
    // The tester checks every signal and answer of the model against the rules views rely on;
    // a broken one fails the test.
    QAbstractItemModelTester tester(&listModel,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ChoralinkItemList items = makeItems({track(u"a"_qs), track(u"b"_qs)});
    // The calls go through the kinds of change in turn: filling, the same list again, one field,
    // emptying, filling anew and a refresh. The tester checks at each signal, so nothing needs
    // comparing in between.
    listModel.setItems(items);
    listModel.setItems(items);
    listModel.setChecked(1, 1);
    listModel.setItems({});
    listModel.setItems(makeItems({track(u"c"_qs)}));
    listModel.refresh();
    QCOMPARE(listModel.rowCount(), 1);
    // A role the model does not know has to give an invalid value, not an empty text, which a view
    // could take for content.
    QVERIFY(!listModel.data(listModel.index(0), Qt::UserRole + 1000).isValid());
}

void TestChoralinkAppModel::getActiveItem_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<Entries>("rooms");
    QTest::addColumn<Entries>("zones");
    QTest::addColumn<QString>("expected"); // action of the result; empty means an empty item

    // Rooms take precedence: "#R2" is returned although the zone is active as well. Within a
    // window, the first active entry wins, as the next row shows.
    QTest::newRow("active room") << u"1"_qs << Entries{room(u"#R1"_qs), room(u"#R2"_qs, u"1"_qs)}
                                 << Entries{zone(u"#Z1"_qs, u"1"_qs)} << u"menu:room:#R2"_qs;
    QTest::newRow("first of two active rooms")
        << u"1"_qs << Entries{room(u"#R1"_qs, u"1"_qs), room(u"#R2"_qs, u"1"_qs)} << Entries{}
        << u"menu:room:#R1"_qs;
    // For window 1 a button is no room, even with state "1". The search then goes on to window 9,
    // where an active entry of either kind is accepted.
    QTest::newRow("active button passed over, zone taken")
        << u"1"_qs << Entries{room(u"#R1"_qs), button(u"menu:direct:x"_qs, u"1"_qs)}
        << Entries{zone(u"#Z1"_qs), zone(u"#Z2"_qs, u"1"_qs)} << u"menu:zone:#Z2"_qs;
    QTest::newRow("active button, no active zone")
        << u"1"_qs << Entries{button(u"menu:direct:x"_qs, u"1"_qs)} << Entries{zone(u"#Z1"_qs)}
        << QString();
    QTest::newRow("zone of any kind")
        << u"1"_qs << Entries{} << Entries{button(u"zone button"_qs, u"1"_qs)} << u"zone button"_qs;
    QTest::newRow("state 2 is not active")
        << u"1"_qs << Entries{room(u"#R1"_qs, u"2"_qs)} << Entries{} << QString();
    QTest::newRow("zones window itself, active button counts")
        << u"9"_qs << Entries{} << Entries{button(u"zone button"_qs, u"1"_qs)} << u"zone button"_qs;
    // The fallback works in one direction only, from rooms to zones.
    QTest::newRow("zones window, no fallback to rooms")
        << u"9"_qs << Entries{room(u"#R1"_qs, u"1"_qs)} << Entries{zone(u"#Z1"_qs)} << QString();
    QTest::newRow("empty windows") << u"1"_qs << Entries{} << Entries{} << QString();
    // An unknown window gives the empty item although a room is active, so the fallback to zones
    // or rooms is not a general one.
    QTest::newRow("unknown window")
        << u"42"_qs << Entries{room(u"#R1"_qs, u"1"_qs)} << Entries{} << QString();
}

void TestChoralinkAppModel::getActiveItem() {
    QFETCH(QString, window);
    QFETCH(Entries, rooms);
    QFETCH(Entries, zones);
    QFETCH(QString, expected);
    ChoralinkAppModel model;
    model.publishWindow(u"1"_qs, makeItems(rooms));
    model.publishWindow(u"9"_qs, makeItems(zones));

    const ChoralinkItemPtr active = model.getActiveItem(window);
    // Finding nothing is answered with an empty item, not with null, so callers can read its
    // fields without a check.
    QVERIFY(active);
    QCOMPARE(active->action(), expected);
    if (expected.isEmpty()) {
        QVERIFY(isEmptyItem(active));
    }
}

// The rule behind the rows: an active room gives "1"; otherwise "9" when the zones window has
// entries, whether or not one is active; otherwise "1".
void TestChoralinkAppModel::getActiveRoomOrZoneWindow_data() {
    QTest::addColumn<Entries>("rooms");
    QTest::addColumn<Entries>("zones");
    QTest::addColumn<QString>("expected");

    QTest::newRow("active room") << Entries{room(u"#R1"_qs, u"1"_qs)}
                                 << Entries{zone(u"#Z1"_qs, u"1"_qs)} << u"1"_qs;
    QTest::newRow("active zone") << Entries{room(u"#R1"_qs)} << Entries{zone(u"#Z1"_qs, u"1"_qs)}
                                 << u"9"_qs;
    // Here the mere presence of a zone decides. Asking for an active zone would give "1" instead.
    QTest::newRow("inactive zone only")
        << Entries{room(u"#R1"_qs)} << Entries{zone(u"#Z1"_qs)} << u"9"_qs;
    QTest::newRow("active button is not a room")
        << Entries{button(u"menu:direct:x"_qs, u"1"_qs)} << Entries{} << u"1"_qs;
    QTest::newRow("active button in zones, zones not empty")
        << Entries{} << Entries{button(u"b"_qs, u"1"_qs)} << u"9"_qs;
    QTest::newRow("no zones") << Entries{room(u"#R1"_qs)} << Entries{} << u"1"_qs;
    QTest::newRow("nothing") << Entries{} << Entries{} << u"1"_qs;
}

void TestChoralinkAppModel::getActiveRoomOrZoneWindow() {
    QFETCH(Entries, rooms);
    QFETCH(Entries, zones);
    QFETCH(QString, expected);
    ChoralinkAppModel model;
    model.publishWindow(u"1"_qs, makeItems(rooms));
    model.publishWindow(u"9"_qs, makeItems(zones));
    QCOMPARE(model.getActiveRoomOrZoneWindow(), expected);
}

void TestChoralinkAppModel::isActiveRoomZoneOn_data() {
    QTest::addColumn<Entries>("rooms");
    QTest::addColumn<Entries>("zones");
    QTest::addColumn<bool>("expected");

    // The icon comes as a full address, so the colour has to be recognized within a longer text.
    const QString base = u"http://host/icons/"_qs;
    QTest::newRow("green") << Entries{room(u"#R1"_qs, u"1"_qs, base + u"power_green.png"_qs)}
                           << Entries{} << true;
    // Gray counts as on, just like green. Of the icons in this table only the blue one means off.
    QTest::newRow("gray") << Entries{room(u"#R1"_qs, u"1"_qs, base + u"power_gray.png"_qs)}
                          << Entries{} << true;
    QTest::newRow("blue is off") << Entries{room(u"#R1"_qs, u"1"_qs, base + u"power_blue.png"_qs)}
                                 << Entries{} << false;
    // The icon alone is not enough: a room without state "1" is not the active entry, so its green
    // icon is never considered.
    QTest::newRow("inactive green room")
        << Entries{room(u"#R1"_qs, {}, base + u"power_green.png"_qs)} << Entries{} << false;
    QTest::newRow("no active entry") << Entries{} << Entries{} << false;
}

void TestChoralinkAppModel::isActiveRoomZoneOn() {
    QFETCH(Entries, rooms);
    QFETCH(Entries, zones);
    QFETCH(bool, expected);
    ChoralinkAppModel model;
    model.publishWindow(u"1"_qs, makeItems(rooms));
    model.publishWindow(u"9"_qs, makeItems(zones));
    QCOMPARE(model.isActiveRoomZoneOn(), expected);
}

void TestChoralinkAppModel::getItemPlayingIndex_data() {
    QTest::addColumn<Entries>("playlist");
    QTest::addColumn<int>("expected");

    // The white mark in the icon's name is what counts, not the rest of the address:
    // playlistLookups() has "x_white.png" recognized too.
    const QString playing = u"http://host/note_white.png"_qs;
    // The result is a position counted from 1, with buttons included: the button is 1, "t1" is 2
    // and the playing "t2" is 3.
    QTest::newRow("button then three titles, second playing")
        << Entries{button(u"open"_qs), track(u"t1"_qs), track(u"t2"_qs, playing), track(u"t3"_qs)}
        << 3;
    // Without a playing title the count runs to the end and gives the list's size, 4. The same
    // number would stand for a playing fourth entry, so the index alone does not say whether
    // something plays.
    QTest::newRow("nothing playing")
        << Entries{button(u"open"_qs), track(u"t1"_qs), track(u"t2"_qs), track(u"t3"_qs)} << 4;
    // The button carries the mark but is only counted, not accepted, so the search goes on to "t1"
    // at position 2.
    QTest::newRow("a playing mark on a button is not a title")
        << Entries{{Kind::Button, u"b"_qs, {}, playing, {}, {}}, track(u"t1"_qs, playing)} << 2;
    QTest::newRow("first title playing") << Entries{track(u"t1"_qs, playing)} << 1;
    QTest::newRow("empty playlist") << Entries{} << 0;
}

void TestChoralinkAppModel::getItemPlayingIndex() {
    QFETCH(Entries, playlist);
    QFETCH(int, expected);
    ChoralinkAppModel model;
    model.publishWindow(u"3"_qs, makeItems(playlist));
    QCOMPARE(model.getItemPlayingIndex(), expected);
}

void TestChoralinkAppModel::playlistLookups() {
    ChoralinkAppModel model;
    // On an empty playlist the playing item is null, while the missing button is an empty item.
    // That is why hasPlayListButton() exists beside the getter.
    QVERIFY(!model.getItemPlaying());
    QVERIFY(!model.hasPlayListButton());
    QVERIFY(isEmptyItem(model.getPlayListButton()));
    QVERIFY(model.getPlaylistActions().isEmpty());

    const ChoralinkItemList items =
        makeItems({track(u"t1"_qs), button(u"open"_qs), track(u"t2"_qs, u"x_white.png"_qs),
                   button(u"second"_qs)});
    model.publishWindow(u"3"_qs, items);
    QCOMPARE(model.getItemPlaying(), items.at(2));
    QVERIFY(model.hasPlayListButton());
    // Of the two buttons the first is returned, although a title stands before it.
    QCOMPARE(model.getPlayListButton(), items.at(1));
    // The titles keep their order while both buttons are left out. The extra parentheses keep the
    // comma inside the braces from being read as one between macro arguments.
    QCOMPARE(model.getPlaylistActions(), (ChoralinkItemList{items.at(0), items.at(2)}));
}

void TestChoralinkAppModel::mixerLookups() {
    ChoralinkAppModel model;
    QVERIFY(!model.getVolumeItem());
    QVERIFY(!model.getMuteItem());
    // The action of both sliders contains ":volume:", so order decides and the first is returned.
    // The text entry in front shows that the volume item need not open the list.
    const ChoralinkItemList items =
        makeItems({{Kind::Text, u"caption"_qs, {}, {}, {}, {}},
                   {Kind::Slider, u"room:#R1:volume:"_qs, {}, {}, {}, {}},
                   {Kind::Button, u"room:#R1:mute:off"_qs, {}, {}, {}, {}},
                   {Kind::Slider, u"room:#R1:volume:second"_qs, {}, {}, {}, {}}});
    model.publishWindow(u"2"_qs, items);
    QCOMPARE(model.getVolumeItem(), items.at(1));
    QCOMPARE(model.getMuteItem(), items.at(2));
}

void TestChoralinkAppModel::roomLookups() {
    ChoralinkAppModel model;
    QVERIFY(!model.getDirectRoomButton());
    // The button stands between two rooms, so the test sees that the room list closes the gap and
    // keeps its order.
    const ChoralinkItemList items =
        makeItems({room(u"#R1"_qs), button(u"menu:direct:#R9"_qs), room(u"#R2"_qs)});
    model.publishWindow(u"1"_qs, items);
    QCOMPARE(model.getDirectRoomButton(), items.at(1));
    QCOMPARE(model.getRoomItems(), (ChoralinkItemList{items.at(0), items.at(2)}));
}

void TestChoralinkAppModel::deviceLookups_data() {
    QTest::addColumn<Entries>("devices");
    QTest::addColumn<bool>("hasWindow");
    QTest::addColumn<bool>("hasUpdate");

    // Window 12 exists from the start, yet the answer is false: hasDeviceWindow() asks for entries
    // in it, not for the window itself.
    QTest::newRow("none") << Entries{} << false << false;
    QTest::newRow("no update") << Entries{{Kind::Action, u"d1"_qs, {}, {}, u"Failed"_qs, {}}}
                               << true << false;
    // One matching device is enough, and it need not be the first: "d1" has no info and "d2"
    // decides.
    QTest::newRow("update") << Entries{{Kind::Action, u"d1"_qs, {}, {}, {}, {}},
                                       {Kind::Action, u"d2"_qs, {}, {}, u"Success"_qs, {}}}
                            << true << true;
    QTest::newRow("info must match exactly")
        << Entries{{Kind::Action, u"d1"_qs, {}, {}, u"Success!"_qs, {}}} << true << false;
}

void TestChoralinkAppModel::deviceLookups() {
    QFETCH(Entries, devices);
    QFETCH(bool, hasWindow);
    QFETCH(bool, hasUpdate);
    ChoralinkAppModel model;
    model.publishWindow(u"12"_qs, makeItems(devices));
    QCOMPARE(model.hasDeviceWindow(), hasWindow);
    QCOMPARE(model.hasUpdateDevice(), hasUpdate);
}

// Each row scrolls through offsets and lists the requests they cause. The extent of one entry is
// distance / entries, and the page is the index of the entry at the offset, kept between 0 and the
// last one. A request goes out only when that index differs from the one before, which starts at
// 0.
void TestChoralinkAppModel::paging_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("entries");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QList<double>>("offsets");
    QTest::addColumn<QStringList>("expected");

    // 2000 / 20 gives 100 per entry. 250 lies in entry 2 and asks for it; 260 and 299 stay there
    // and ask nothing; 300 begins entry 3.
    QTest::newRow("browser, new page once")
        << u"4"_qs << 20 << 2000.0 << QList<double>{250, 260, 299, 300}
        << QStringList{u"menu:paging:4:2"_qs, u"menu:paging:4:3"_qs};
    // Page 0 is requested like the others once the list has been away from it.
    QTest::newRow("browser, back to the first page")
        << u"4"_qs << 20 << 2000.0 << QList<double>{250, 0}
        << QStringList{u"menu:paging:4:2"_qs, u"menu:paging:4:0"_qs};
    QTest::newRow("browser, first page is where it starts")
        << u"4"_qs << 20 << 2000.0 << QList<double>{50, 99} << QStringList{};
    // The playlist adds 75 before dividing: 224 + 75 = 299 is still entry 2, 225 + 75 = 300 is
    // entry 3.
    QTest::newRow("playlist asks 75 early")
        << u"3"_qs << 20 << 2000.0 << QList<double>{224, 225}
        << QStringList{u"menu:paging:3:2"_qs, u"menu:paging:3:3"_qs};
    QTest::newRow("empty browser, no distance")
        << u"4"_qs << 0 << 0.0 << QList<double>{0, 100, 300} << QStringList{};
    // With no entries there is nothing to divide the distance by and no last entry to stop at, so
    // nothing may be sent.
    QTest::newRow("empty browser with a distance has no further page")
        << u"4"_qs << 0 << 500.0 << QList<double>{250, 500} << QStringList{};
    // Here the extent of an entry would be 0 and could not serve as a divisor.
    QTest::newRow("no distance in a filled list")
        << u"3"_qs << 20 << 0.0 << QList<double>{100, 1000} << QStringList{};
    // These values cannot be converted to an int as they are, so the limit has to apply before the
    // conversion. 1e300 ends at the last index, 19; infinity and NaN after it cause no further
    // request.
    QTest::newRow("absurd offset is the end of the list")
        << u"4"_qs << 20 << 2000.0 << QList<double>{1e300, qInf(), qQNaN()}
        << QStringList{u"menu:paging:4:19"_qs};
    // A fling past the end bounces back: the last entry's page, once, never one beyond it.
    QTest::newRow("overshoot at the end")
        << u"4"_qs << 40 << 4000.0 << QList<double>{3850, 3990, 4100, 4030, 4000, 3990}
        << QStringList{u"menu:paging:4:38"_qs, u"menu:paging:4:39"_qs};
    // 300 asks for 3 and 50 for 0. The negative offsets of the bounce count as 0, so they repeat
    // nothing.
    QTest::newRow("overshoot at the top")
        << u"4"_qs << 40 << 4000.0 << QList<double>{300, 50, -40, -10, 0}
        << QStringList{u"menu:paging:4:3"_qs, u"menu:paging:4:0"_qs};
}

void TestChoralinkAppModel::paging() {
    QFETCH(QString, window);
    QFETCH(int, entries);
    QFETCH(double, distance);
    QFETCH(QList<double>, offsets);
    QFETCH(QStringList, expected);

    ConnectedModel fixture;
    QVERIFY(fixture.connect());
    ChoralinkAppModel& model = fixture.model;
    // Round brackets pick the constructor that repeats one row the given number of times; 0 gives
    // an empty list. makeItems() still creates a separate object for each row.
    model.publishWindow(window, makeItems(Entries(entries, track(u"t"_qs))));
    ScrollPosition* position =
        window == u"4"_qs ? model.browseScrollController() : model.playerScrollController();
    // The distance has to be known before the first offset, or there would be no extent to find an
    // entry with. At offset 0 the index is still 0, so this sends nothing.
    position->update(0, 0, distance);
    for (double offset : offsets) {
        // Each offset is applied on its own, as during a real scroll, because what is sent depends
        // on the index left by the one before.
        position->setOffset(offset);
    }
    QCOMPARE(fixture.commandsSoFar(), expected);
    // The other list's index is untouched: its first move away from the top asks for a page.
    ScrollPosition* other =
        window == u"4"_qs ? model.playerScrollController() : model.browseScrollController();
    model.publishWindow(window == u"4"_qs ? u"3"_qs : u"4"_qs,
                        makeItems(Entries(20, track(u"t"_qs))));
    // The recorded commands still include the first list's requests and the marker, so the test
    // counts on from here instead of comparing the whole list.
    const qsizetype before = fixture.server.commands().size();
    other->update(0, 0, 2000);
    other->setOffset(300);
    // The request crosses a socket, so the count is polled while the event loop runs.
    QTRY_COMPARE(fixture.server.commands().size(), before + 1);
    // 300 leads to 3 in either list: 300 / 100 in the browser, and 375 / 100 cut down to 3 in the
    // playlist with its 75 in advance.
    QVERIFY(fixture.server.commands().constLast().endsWith(u":3"_qs));
}

void TestChoralinkAppModel::onlyThePlaylistWritesItsEntryExtent() {
    ConsoleLog log;
    ChoralinkAppModel model;
    model.publishWindow(u"3"_qs, makeItems(Entries(20, track(u"t"_qs))));
    model.publishWindow(u"4"_qs, makeItems(Entries(20, track(u"t"_qs))));
    // Every change is written, also one that leaves the page as it is or has no extent.
    model.playerScrollController()->update(0, 0, 2000);
    // The three playlist calls write 2000 / 20 = 100, then 100 again although the page stays at 0,
    // then 0 / 20 = 0.
    model.playerScrollController()->setOffset(10);
    model.playerScrollController()->update(10, 0, 0);
    model.browseScrollController()->update(0, 0, 2000);
    model.browseScrollController()->setOffset(250);
    // Compares all lines of the category, so a line written for the browser's scrolling would fail
    // the test as well.
    QCOMPARE(log.lines("choralink.model"),
             (QStringList{u"_playerScrollListener: 100"_qs, u"_playerScrollListener: 100"_qs,
                          u"_playerScrollListener: 0"_qs}));
}

void TestChoralinkAppModel::noConnectionNoSend() {
    // Without a connection object sends are skipped: paging and a command write nothing.
    ConsoleLog log;
    ChoralinkAppModel model;
    model.publishWindow(u"4"_qs, makeItems(Entries(20, track(u"t"_qs))));
    // With 100 per entry, offset 300 would ask for page 3, so there really is a request to leave
    // out.
    model.browseScrollController()->update(300, 0, 2000);
    model.sendAction(u"menu:home"_qs);
    QVERIFY(!model.connection());
    QVERIFY(log.lines("choralink.connection").isEmpty());
}

void TestChoralinkAppModel::initConnectionUsesTheFixedAddressOnlyWithoutLookup() {
    // Loopback endpoints: a discovery run must never leave this machine.
    LoopbackMenuServer server;
    SharedUdpPort discovery;
    ChoralinkAppModel model(Timings{}, ConnectedModel::loopback(server.port(), discovery.port()));
    model.setServerIp(u"127.0.0.1"_qs);
    model.initConnection();
    QVERIFY(model.connection());
    // The address was set, yet the connection has none: while the lookup is on, a fixed address is
    // not handed on.
    QCOMPARE(model.connection()->staticServerIp(), std::nullopt);
    model.connection()->pause();

    model.setAutoIpLookup(false);
    // The changed setting takes effect through another initConnection(), which sets up a new
    // connection, not through the setter itself.
    model.initConnection();
    QCOMPARE(model.connection()->staticServerIp(), std::optional<QString>(u"127.0.0.1"_qs));
    model.connection()->pause();
}

void TestChoralinkAppModel::replacedConnectionGoesWithTheModel() {
    LoopbackMenuServer server;
    SharedUdpPort discovery;
    // Held by a pointer so that the test can end the model's life midway. The server and the port
    // holder are locals declared before it and stay alive beyond that.
    auto model = std::make_unique<ChoralinkAppModel>(
        Timings{}, ConnectedModel::loopback(server.port(), discovery.port()));
    model->setAutoIpLookup(false);
    model->setServerIp(u"127.0.0.1"_qs);
    model->initConnection();
    // A QPointer does not own the connection and turns null when it is deleted, which makes its
    // lifetime visible to the test.
    QPointer<ChoralinkConnection> first = model->connection();
    model->initConnection();
    // The first one is not deleted under a caller that may be running inside it...
    QVERIFY(first);
    // The first connection is known to be alive here, so two different addresses do mean two
    // objects; a freed address could have been used again.
    QVERIFY(model->connection() != first.data());
    // ...but never outlives the model it reports to.
    model.reset();
    QVERIFY(first.isNull());
}

void TestChoralinkAppModel::serverLinesReachTheSignals() {
    // The parser reports each line through the model's signal named after the event, in the
    // order of the lines; a publish reports its popup kind first, then the list, then where to
    // scroll.
    ChoralinkAppModel model;
    // The parser works on the model by reference, so it is declared after it and destroyed first.
    // No connection takes part: the lines are passed in directly.
    Parser parser(model);
    QStringList calls;
    QObject::connect(&model, &ChoralinkAppModel::onPathInformation,
                     [&](const QString& caption) { calls << u"path "_qs + caption; });
    QObject::connect(&model, &ChoralinkAppModel::onPopup,
                     [&](int popup) { calls << u"popup "_qs + QString::number(popup); });
    QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                     [&](const QString& window, const ChoralinkItemList& items) {
                         calls << u"list "_qs + window + u" "_qs + QString::number(items.size());
                     });
    QObject::connect(&model, &ChoralinkAppModel::onListScrollTo,
                     [&](const QString& window, int position) {
                         calls << u"scroll "_qs + window + u" "_qs + QString::number(position);
                     });
    // The order matters: the authorization comes first, because the parser reports a path only
    // after it, and the window is prepared before it is published.
    for (const char* line :
         {R"({"authorized":"1"})", R"({"window":"4","opcode":"prepare","item_count":"0","url":""})",
          R"({"window":"4","opcode":"path","caption":"Home"})",
          R"({"window":"4","opcode":"publish","popup":"0","scroll_id":"0"})"}) {
        parser.parseLine(QByteArray(line));
    }
    // The authorization and the prepare line show up in none of the recorded signals, the path
    // line gives one call and the publish gives three. The list is reported even with 0 entries,
    // and the popup even as 0.
    QCOMPARE(calls,
             (QStringList{u"path Home"_qs, u"popup 0"_qs, u"list 4 0"_qs, u"scroll 4 0"_qs}));
}

void TestChoralinkAppModel::textEntrySelection() {
    TextEntryState entry;
    QSignalSpy text(&entry, &TextEntryState::textChanged);
    entry.setText(u"Kitchen"_qs);
    QCOMPARE(text.count(), 1);
    // Setting a text puts the cursor behind it. "Kitchen" has 7 characters, and equal start and
    // end mean that nothing is selected.
    QCOMPARE(entry.selectionStart(), 7);
    QCOMPARE(entry.selectionEnd(), 7);
    entry.selectAll();
    QCOMPARE(entry.selectionStart(), 0);
    QCOMPARE(entry.selectionEnd(), 7);
    // An end beyond the text is cut back to its length, so 99 becomes 7.
    entry.select(5, 99);
    QCOMPARE(entry.selectionEnd(), 7);
    entry.clear();
    QCOMPARE(entry.text(), QString());
    QCOMPARE(entry.selectionStart(), 0);
    QCOMPARE(entry.selectionEnd(), 0);
    // Two changes in all, from setText() and clear(): moving the selection in between does not
    // count as a change of the text.
    QCOMPARE(text.count(), 2);
}

// Runs the test with a QCoreApplication, whose event loop the sockets need, and without a GUI. In
// a program that reads testentry.h first, the macro registers the test as tst_choralinkappmodel
// instead of defining main(). The moc include after it is needed because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestChoralinkAppModel)
#include "tst_choralinkappmodel.moc"
