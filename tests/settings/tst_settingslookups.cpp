// The settings screen's lookups on the server's settings window: the first entry of the right
// kind whose command carries the setting's marker, and what each gives without one.
#include "../common/entrytable.h"
#include <core/choralinkappmodel.h>
#include <settings/settingslookups.h>

#include <QTest>

#include <functional>

namespace {

using Kind = ChoralinkItemType;

using EntryTable::Entry;
using EntryTable::makeItems;

// Sets the kind and the action only; the other four fields stay empty.
Entry button(const QString& action) {
    return {Kind::Button, action, {}, {}, {}, {}};
}

bool isEmptyItem(const ChoralinkItemPtr& item) {
    return item && item->action().isEmpty() && item->caption().isEmpty() &&
           item->state().isEmpty() && item->itemType == int(Kind::Action);
}

} // namespace

using Lookup = std::function<ChoralinkItemPtr(const SettingsLookups&)>;

// Needed to carry the item kind and the lookup function through the QVariants of the test table.
Q_DECLARE_METATYPE(ChoralinkItemType)
Q_DECLARE_METATYPE(Lookup)

class TestSettingsLookups : public QObject {
    Q_OBJECT

private slots:
    void settingsLookups_data();
    void settingsLookups();
    void rportInfoNeedsACaptionEntry();
    void restartActionWithoutSettingsWindow();
};

// The six choice lookups fall back to an empty item, so their callers get an object even without a
// match; the others give null. The actions begin with "srv:", whereas the screen's test window
// uses "menu:", so a lookup must not depend on the prefix.
void TestSettingsLookups::settingsLookups_data() {
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("emptyFallback"); // true: a new empty item; false: none

    // The getters are passed as member pointers; std::function calls them on the SettingsLookups
    // object given as its argument.
    const auto row = [](const char* name, Lookup lookup, Kind kind, const char* action,
                        bool emptyFallback) {
        QTest::newRow(name) << lookup << kind << QString::fromLatin1(action) << emptyFallback;
    };
    using M = SettingsLookups;
    row("locale", &M::getLocaleChoiceItem, Kind::Choice, "srv:setting:locale:", true);
    row("wlan latency", &M::getWlanLatencyChoiceItem, Kind::Choice,
        "srv:setting:wlan_latency:", true);
    row("lan latency", &M::getLanLatencyChoiceItem, Kind::Choice, "srv:setting:lan_latency:", true);
    row("device", &M::getDeviceChoiceItem, Kind::Choice, "srv:setting:device:", true);
    row("zones", &M::getDeviceZonesChoiceItem, Kind::Choice, "srv:setting:zones:", true);
    row("users", &M::getDeviceUsersChoiceItem, Kind::Choice, "srv:setting:users:", true);
    row("multicast as check", &M::getWlanMulticastItem, Kind::Check,
        "srv:setting:multicast:", false);
    row("multicast as choice", &M::getWlanMulticastItem, Kind::Choice,
        "srv:setting:multicast:", false);
    row("client update", &M::getClientUpdateCheckItem, Kind::Check,
        "srv:setting:client_update:", false);
    row("ble", &M::getBleCheckItem, Kind::Check, "srv:setting:ble:", false);
    // Has no "setting:" part, so the lookup must be content with the rport marker alone.
    row("remote access", &M::getRportCheckItem, Kind::Check, "srv:rport:", false);
    row("factory reset", &M::getFactoryResetItem, Kind::Button, "srv:debug:factory:reset", false);
    row("erase wlan", &M::getClearWlanItem, Kind::Button, "srv:debug:erase:wlan", false);
    row("erase eeprom", &M::getClearManifestItem, Kind::Button, "srv:debug:erase:eeprom", false);
}

// Takes each lookup through three states of one model: no window yet, a window with decoys around
// two matches, and a window with no match.
void TestSettingsLookups::settingsLookups() {
    QFETCH(Lookup, lookup);
    QFETCH(Kind, kind);
    QFETCH(QString, action);
    QFETCH(bool, emptyFallback);

    // A failing QVERIFY returns from this lambda only: the failure is recorded, but the test slot
    // runs on.
    const auto check = [&](const ChoralinkItemPtr& found) {
        if (emptyFallback) {
            QVERIFY(isEmptyItem(found));
        } else {
            QVERIFY(!found);
        }
    };

    ChoralinkAppModel model;
    // Created before anything is published and used throughout, so each lookup has to read the
    // model's current window.
    const SettingsLookups lookups(model);
    check(lookup(lookups)); // no settings window content

    // The right text on the wrong kind is passed over; the first match wins.
    const Kind wrongKind = kind == Kind::Text ? Kind::Caption : Kind::Text;
    // Index 0 has the right action on the wrong kind, index 1 the right kind with another action,
    // and 2 and 3 both match. A lookup that checks kind and action in order therefore ends at 2.
    const ChoralinkItemList items = makeItems({{wrongKind, action, {}, {}, {}, {}},
                                               {kind, u"srv:setting:other:"_qs, {}, {}, {}, {}},
                                               {kind, action, {}, {}, {}, u"first"_qs},
                                               {kind, action, {}, {}, {}, u"second"_qs}});
    model.publishWindow(u"8"_qs, items);
    const ChoralinkItemPtr found = lookup(lookups);
    if (action.contains(u"multicast"_qs)) {
        // The multicast lookup takes any kind, so the first entry matches already.
        QCOMPARE(found, items.at(0));
    } else {
        // Compares pointers, so the published item itself must come back and not an equal copy.
        QCOMPARE(found, items.at(2));
    }

    // Publishing again replaces the window, so the earlier matches must no longer be found.
    model.publishWindow(u"8"_qs, makeItems({{kind, u"srv:setting:other:"_qs, {}, {}, {}, {}}}));
    check(lookup(lookups));
}

// The first entry has the text but not the kind, the second the kind but not the text. The third
// matches although "Client ID" stands in the middle of its caption, so the search is not tied to
// the beginning.
void TestSettingsLookups::rportInfoNeedsACaptionEntry() {
    ChoralinkAppModel model;
    const SettingsLookups lookups(model);
    QVERIFY(!lookups.getRportInfoItem());
    const ChoralinkItemList items =
        makeItems({{Kind::Text, {}, {}, {}, {}, u"Client ID: 42"_qs},
                   {Kind::Caption, {}, {}, {}, {}, u"Version"_qs},
                   {Kind::Caption, {}, {}, {}, {}, u"Your Client ID: 42"_qs}});
    model.publishWindow(u"8"_qs, items);
    QCOMPARE(lookups.getRportInfoItem(), items.at(2));
}

// Returns the action text and not an item, and an empty string without a window. The check entry
// comes first and contains the marker too, but only a button counts.
void TestSettingsLookups::restartActionWithoutSettingsWindow() {
    ChoralinkAppModel model;
    const SettingsLookups lookups(model);
    QCOMPARE(lookups.getDeviceRestartAction(), QString());
    model.publishWindow(u"8"_qs, makeItems({{Kind::Check, u"x:device:restart"_qs, {}, {}, {}, {}},
                                            button(u"srv:device:restart"_qs)}));
    QCOMPARE(lookups.getDeviceRestartAction(), u"srv:device:restart"_qs);
}

// Runs with a core application only, so nothing in these tests may need a GUI.
QTEST_GUILESS_MAIN(TestSettingsLookups)
#include "tst_settingslookups.moc"
