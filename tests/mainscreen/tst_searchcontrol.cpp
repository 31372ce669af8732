// The search without a server: which prompt counts as one, and what leaving the search keeps.
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <mainscreen/searchcontrol.h>

#include <QSignalSpy>
#include <QTest>

namespace {

ChoralinkItemList prompt(const QString& action) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->itemType = int(ChoralinkItemType::Edit);
    item->setAction(action);
    return {item};
}

// The action has no colon at its end, unlike a prompt's; this is the entry that leads into a
// search, not the field to type in.
ChoralinkItemList browseList(const QString& caption) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->setCaption(caption);
    item->setAction(QStringLiteral("browse:airable:search"));
    return {item};
}

// The control is built from the three members before it, so it has to stay last: members are
// constructed in this order and destroyed in reverse.
struct Search {
    ChoralinkAppModel model;
    ChoralinkLocalizations texts{ChoralinkLocalizations::englishLocale()};
    Timings timings;
    SearchControl control{MainScreenContext{model, texts, timings}};
};

} // namespace

class TestSearchControl : public QObject {
    Q_OBJECT

private slots:
    void onlyASearchPromptCounts_data();
    void onlyASearchPromptCounts();
    void aPromptIsTakenOnlyWhenAskedFor();
    void clearEmptiesTheFieldAndKeepsTheEntry();
};

void TestSearchControl::onlyASearchPromptCounts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("search prompt") << u"browse:airable:search:"_qs << true;
    // Contains ":search" but not ":search:", so the closing colon is what decides.
    QTest::newRow("a word that begins alike") << u"browse:airable:searching"_qs << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSearchControl::onlyASearchPromptCounts() {
    QFETCH(QString, action);
    QFETCH(bool, prompt);
    Search s;
    QVERIFY(!s.control.hasSearchPopUpEntry());
    // Has to come before the publish, since a prompt nobody asked for is dropped.
    s.control.expectPrompt();
    // The fetched bool named prompt hides the helper function, hence the leading "::".
    s.control.onPromptPublished(::prompt(action));
    // The item is stored in all three rows; only whether it counts as a search depends on its
    // action.
    QVERIFY(s.control.searchItem());
    QCOMPARE(s.control.hasSearchPopUpEntry(), prompt);
    QCOMPARE(s.control.shown(), prompt);
}

void TestSearchControl::aPromptIsTakenOnlyWhenAskedFor() {
    Search s;
    s.control.onPromptPublished(prompt(u"x:search:"_qs));
    QVERIFY(!s.control.searchItem());
    s.control.expectPrompt();
    // A withdrawn request leaves things as if none had been made, so the next prompt is ignored
    // again.
    s.control.withdrawRequest();
    s.control.onPromptPublished(prompt(u"x:search:"_qs));
    QVERIFY(!s.control.searchItem());
    s.control.expectPrompt();
    s.control.onPromptPublished(prompt(u"x:search:"_qs));
    QVERIFY(s.control.hasSearchPopUpEntry());
    // Taking the prompt uses up the request.
    QVERIFY(!s.control.searchRequested());
}

void TestSearchControl::clearEmptiesTheFieldAndKeepsTheEntry() {
    Search s;
    s.control.onBrowserPublished(browseList(u"Search"_qs));
    QVERIFY(s.control.searchEntry());
    s.control.expectPrompt();
    s.control.onPromptPublished(prompt(u"x:search:"_qs));
    s.control.text()->setText(u"abba"_qs);
    // Created after the text is set, so that only signals sent by clear() are counted.
    QSignalSpy changed(&s.control, &SearchControl::changed);
    s.control.clear();
    QVERIFY(!s.control.searchItem());
    QVERIFY(s.control.text()->text().isEmpty());
    QVERIFY(!changed.isEmpty());
    // The browser's search entry stays: it is the way back into a search.
    QVERIFY(s.control.searchEntry());
    // Leaving the search (home, the favourites, another user) forgets it.
    s.control.leave();
    // Here lies the difference between the two calls: clear() drops the prompt and the typed text,
    // leave() drops the browser's entry as well.
    QVERIFY(!s.control.searchEntry());
    QVERIFY(!s.control.searchActive());
}

QTEST_GUILESS_MAIN(TestSearchControl)
#include "tst_searchcontrol.moc"
