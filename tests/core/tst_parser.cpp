/*
 * Feeds single JSON lines to a Parser and checks the returned ParseResult, the windows and items
 * the parser holds afterwards, and the signals its model emits. Before each test, init() builds a
 * fresh model and parser and connects the signals to handlers that append short texts to `events`,
 * so one comparison covers both which signals came and their order. Entry lines need an
 * authorization line and a prepare of their window first; authorizeAndPrepare() sends both, then a
 * spacer per position so that the positions stop sharing one empty item. Several tests fill items
 * with markers beforehand and read them back by field name, which shows what a line left alone as
 * well as what it set.
 */
#include <core/choralinkappmodel.h>
#include <core/parser.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Helpers and their data come after the test class: the meta-object compiler's tokenizer
// loses track of the class when raw string literals precede it.
QVariant field(const ChoralinkItem& item, const QString& name);
void fillWithMarkers(ChoralinkItem& item);
// `extern` makes this a mere declaration; a plain `const QStringList kAllFields;` would define an
// empty list here and clash with the definition below.
extern const QStringList kAllFields;
QByteArray prepareLine(const char* window, int count, const char* url = "http://10.0.0.2/");
QByteArray windowOf(const QByteArray& line);
QByteArray spacerLine(const char* window, int index);
} // namespace

// Qt Test runs the private slots as tests and fills the rows of a test from the slot of the same
// name ending in _data. The private functions above the slots are helpers and are not run by
// themselves. One object serves the whole run, so anything stored in a member lasts into the next
// test unless init() resets it.
class TestParser : public QObject {
    Q_OBJECT

    // Everything the parser reported, as short texts, in order.
    QStringList events;
    // Declared before `parser`, which is built on *model: members are destroyed in reverse order,
    // so at the end the parser goes first.
    std::unique_ptr<ChoralinkAppModel> model;
    std::unique_ptr<Parser> parser;
    // The list as the last onListChanged delivered it. It holds pointers, so comparing it with
    // parser->window() checks for the same item objects and not just for equal contents.
    ChoralinkItemList lastList;
    // Null until a player line has been reported, since init() resets it.
    ChoralinkItemPtr lastPlayer;

    void authorize();

    // Prepares the window and gives every entry its own item (a spacer line each), as the
    // entry lines of a server do.
    void authorizeAndPrepare(const char* window = "4", int count = 3) {
        // Has to come first: a prepare sent before the authorization is refused with "NOT
        // AUTHORIZED" and creates no window.
        authorize();
        QVERIFY(parser->parseLine(prepareLine(window, count)).isOk());
        // After the prepare all positions point to one shared empty item, so a change through
        // item(window, 0) would show at every position. One spacer line each, with item_id "0" to
        // count - 1, separates them.
        for (int i = 0; i < count; ++i) {
            giveOwnItem(window, i);
        }
    }

    // A spacer line suits this because it names no field: the new item gets its itemType and
    // item_id, and its texts stay empty. The window must be prepared already and the index must
    // lie inside it.
    void giveOwnItem(const char* window, int index) {
        QVERIFY(parser->parseLine(spacerLine(window, index)).isOk());
    }

    // Gives the parser's own object, not a copy, so tests can plant values in it and see later
    // what a line changed. The window must exist and the index be in range. Writing through it
    // makes sense only once the position has its own item.
    ChoralinkItem& item(const QString& window, int index) {
        return *parser->windows().at(window).at(index);
    }

private slots:
    void init();

    void beforeAuthorizationOnlyTheAnswerCounts_data();

    void beforeAuthorizationOnlyTheAnswerCounts();

    void authorizationLineIsNeverHandledFurther();

    void prepareKeepsItemsOfTheSameCount();

    void entryLinesSetTheirFields_data();

    void entryLinesSetTheirFields();

    void failingMemberKeepsEarlierFields_data();

    void failingMemberKeepsEarlierFields();

    void laterKindKeepsFieldsItDoesNotName();

    void pictureAddresses_data();

    void pictureAddresses();

    void publishReportsPopupListAndScroll_data();

    void publishReportsPopupListAndScroll();

    void publishStopsAtABadMember();

    void scrollShowsTheListAgain();

    void linesBeforeTheFirstPrepare_data();

    void linesBeforeTheFirstPrepare();

    void busyState_data();

    void busyState();

    void playerLine();

    void unknownOpcodeOnlyCreatesItsWindow();

    void onlyShownWindowsGetAList_data();
    void onlyShownWindowsGetAList();

    void droppedWindowNamesAreReportedBoundedly();

    void preparesHoldAPointerPerPosition();

    void badLinesAreRefusedWithoutEffect_data();

    void badLinesAreRefusedWithoutEffect();

    // The decoder is the receive path's only UTF-8 check; the connection drops such a line
    // with its own console line, so the refusal must say what it is.
    void invalidUtf8IsReportedAsSuch_data();
    void invalidUtf8IsReportedAsSuch();

    void longLineIsHandled();

    void lastOfRepeatedMembersCounts();

    // Every document of the conformance corpus: rejected ones never pass, accepted ones decode,
    // and none of them crashes the parser.
    void jsonConformanceCorpus();
};

namespace {

// Reads a field of an item by its name, so that tables can say which fields a line sets.
QVariant field(const ChoralinkItem& item, const QString& name) {
    // Built on the first call and reused afterwards. The getters' results go into a QVariant with
    // their type kept, so a caller can tell number fields such as min from text fields by
    // typeId(). A field added to kAllFields needs an entry here under the same name.
    static const QHash<QString, std::function<QVariant(const ChoralinkItem&)>> fields = {
        {"itemType",
         [](const ChoralinkItem& i) {
             return QVariant(i.itemType);
         }},
        {"itemId",
         [](const ChoralinkItem& i) {
             return QVariant(i.itemId());
         }},
        {"url",
         [](const ChoralinkItem& i) {
             return QVariant(i.url());
         }},
        {"action",
         [](const ChoralinkItem& i) {
             return QVariant(i.action());
         }},
        {"image",
         [](const ChoralinkItem& i) {
             return QVariant(i.image());
         }},
        {"state",
         [](const ChoralinkItem& i) {
             return QVariant(i.state());
         }},
        {"info",
         [](const ChoralinkItem& i) {
             return QVariant(i.info());
         }},
        {"icon",
         [](const ChoralinkItem& i) {
             return QVariant(i.icon());
         }},
        {"iconAction",
         [](const ChoralinkItem& i) {
             return QVariant(i.iconAction());
         }},
        {"popupAction",
         [](const ChoralinkItem& i) {
             return QVariant(i.popupAction());
         }},
        {"dragAction",
         [](const ChoralinkItem& i) {
             return QVariant(i.dragAction());
         }},
        {"caption",
         [](const ChoralinkItem& i) {
             return QVariant(i.caption());
         }},
        {"type",
         [](const ChoralinkItem& i) {
             return QVariant(i.type());
         }},
        {"typeImage",
         [](const ChoralinkItem& i) {
             return QVariant(i.typeImage());
         }},
        {"min",
         [](const ChoralinkItem& i) {
             return QVariant(i.min);
         }},
        {"max",
         [](const ChoralinkItem& i) {
             return QVariant(i.max);
         }},
        {"pos",
         [](const ChoralinkItem& i) {
             return QVariant(i.pos);
         }},
        {"checked",
         [](const ChoralinkItem& i) {
             return QVariant(i.checked);
         }},
        {"mode",
         [](const ChoralinkItem& i) {
             return QVariant(i.mode());
         }},
        {"days",
         [](const ChoralinkItem& i) {
             return QVariant(i.days());
         }},
        {"time",
         [](const ChoralinkItem& i) {
             return QVariant(i.time());
         }},
        {"volume",
         [](const ChoralinkItem& i) {
             return QVariant(i.volume);
         }},
        {"choice",
         [](const ChoralinkItem& i) {
             return QVariant(i.choice());
         }},
        {"selected",
         [](const ChoralinkItem& i) {
             return QVariant(i.selected);
         }},
    };
    // An unknown name gives an invalid QVariant. Its text is empty and so matches neither marker,
    // which makes a misspelt name in kAllFields fail a test instead of passing unnoticed.
    const auto it = fields.find(name);
    return it == fields.end() ? QVariant() : (*it)(item);
}

// An item whose every field holds a marker value, to see which fields a line overwrites.
void fillWithMarkers(ChoralinkItem& item) {
    // Goes through the ItemField values by number, so a text field added to the enumeration gets a
    // marker without a change here.
    for (int field = 0; field < kItemFieldCount; ++field) {
        const auto f = static_cast<ItemField>(field);
        // These two stay as they are: neither is listed in kAllFields, and the item id is compared
        // on its own against the position.
        if (f != ItemField::ItemId && f != ItemField::Text) {
            item.setTextField(f, ItemText("old"));
        }
    }
    // The number fields cannot hold "old", so -7 stands in for it. No table line sends -7 or
    // "old"; a row that did would look as if it had left the field untouched.
    item.min = item.max = item.pos = item.checked = item.volume = item.selected = -7;
}

extern const QStringList kAllFields;
// The fields compared after a line, each of them a key in field(). itemType is missing because
// fillWithMarkers() does not mark it and the tests check it separately.
const QStringList kAllFields = {
    "url",        "action",  "image", "state",     "info",   "icon",    "iconAction", "popupAction",
    "dragAction", "caption", "type",  "typeImage", "min",    "max",     "pos",        "checked",
    "mode",       "days",    "time",  "volume",    "choice", "selected"};

// Each raw string ends at `)"`, so the quote just before that belongs to the JSON. spacerLine("4",
// 1) gives {"window":"4","opcode":"spacer","item_id":"1"}. The index is written in quotes because
// the parser refuses an item_id that is a JSON number.
QByteArray spacerLine(const char* window, int index) {
    return QByteArray(R"({"window":")") + window + R"(","opcode":"spacer","item_id":")" +
           QByteArray::number(index) + R"("})";
}

// The window name and the address go in without JSON escaping, so neither may contain a quote or a
// backslash. The count is not checked here, which lets the tests for bad lines pass -1 or 100001.
QByteArray prepareLine(const char* window, int count, const char* url) {
    return QByteArray(R"({"window":")") + window + R"(","opcode":"prepare","item_count":")" +
           QByteArray::number(count) + R"(","url":")" + url + R"("})";
}

QByteArray windowOf(const QByteArray& line) {
    // The 10 is the length of `"window":"`. For {"window":"4",... the member is found at 1, so
    // start is 11, the closing quote is at 12, and mid(11, 1) gives "4". The line must contain the
    // member, written without blanks around the colon.
    const int start = line.indexOf(R"("window":")") + 10;
    return line.mid(start, line.indexOf('"', start) - start);
}

} // namespace

// This line creates no window and does not count as a prepare, so a test can still look at the
// state before the first prepare after calling it.
void TestParser::authorize() {
    QVERIFY(parser->parseLine(QByteArrayView(R"({"authorized":"1"})")).isOk());
}

// Qt Test calls this before every test and every data row. jsonConformanceCorpus() calls it as
// well, once per document, since it runs many documents inside a single test.
void TestParser::init() {
    events.clear();
    lastList.clear();
    lastPlayer.reset();
    // The handlers below are connected without a context object, so they last as long as the model
    // that emits. Replacing the model ends the old connections; connecting again to a model that
    // was kept would record each event twice.
    model = std::make_unique<ChoralinkAppModel>();
    // Connections to a plain functor are direct: the handler runs inside the emitting call. All
    // events of a line are therefore recorded by the time parseLine() returns, and no event loop
    // is needed.
    QObject::connect(&*model, &ChoralinkAppModel::onPathInformation,
                     [this](const QString& c) { events << "path:" + c; });
    QObject::connect(&*model, &ChoralinkAppModel::onFavoritePathInformation,
                     [this](const QString& c) { events << "favpath:" + c; });
    QObject::connect(&*model, &ChoralinkAppModel::onArtworkChanged,
                     [this](const QString& u) { events << "artwork:" + u; });
    QObject::connect(&*model, &ChoralinkAppModel::onBusyIndicator,
                     [this](bool b) { events << QString("busy:%1").arg(b); });
    QObject::connect(&*model, &ChoralinkAppModel::onPopup,
                     [this](int p) { events << QString("popup:%1").arg(p); });
    // The event text holds the window and the number of entries, as in "list:4:3"; the list itself
    // is kept beside it for tests that compare the item objects.
    QObject::connect(&*model, &ChoralinkAppModel::onListChanged,
                     [this](const QString& w, const ChoralinkItemList& l) {
                         events << QString("list:%1:%2").arg(w).arg(l.size());
                         lastList = l;
                     });
    QObject::connect(&*model, &ChoralinkAppModel::onListScrollTo, [this](const QString& w, int p) {
        events << QString("scroll:%1:%2").arg(w).arg(p);
    });
    QObject::connect(&*model, &ChoralinkAppModel::onPlayerChanged,
                     [this](const ChoralinkItemPtr& p) {
                         events << "player";
                         lastPlayer = p;
                     });
    // Built last, when every handler is connected, so that nothing the parser reports can be
    // missed.
    parser = std::make_unique<Parser>(*model);
}

void TestParser::beforeAuthorizationOnlyTheAnswerCounts_data() {
    QTest::addColumn<QByteArray>("line");
    // True for a line that is a JSON object without "authorized", which gets the refusal. False
    // for a line that fails before that question arises.
    QTest::addColumn<bool>("refused");
    QTest::newRow("prepare") << prepareLine("4", 2, "") << true;
    QTest::newRow("path") << QByteArray(R"({"window":"4","opcode":"path","caption":"x"})") << true;
    QTest::newRow("keep-alive answer") << QByteArray(R"({"echo_alive":null})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    // A line that does not decode fails as any bad line does; it is not a refusal.
    QTest::newRow("not JSON") << QByteArray("authorized") << false;
    // Valid JSON that even contains the word, but as an array element and not as a member of an
    // object, so it authorizes nothing.
    QTest::newRow("array") << QByteArray(R"(["authorized"])") << false;
}

void TestParser::beforeAuthorizationOnlyTheAnswerCounts() {
    QFETCH(QByteArray, line);
    QFETCH(bool, refused);
    const ParseResult result = parser->parseLine(line);
    QVERIFY(!result.isOk());
    QCOMPARE(result.isNotAuthorized(), refused);
    if (refused) {
        QCOMPARE(result.message(), QStringLiteral("NOT AUTHORIZED"));
    }
    // The prepare row would have created window "4" here, and the path row would have left an
    // event, had the parser acted on the line before refusing it.
    QVERIFY(parser->windows().empty());
    QVERIFY(events.isEmpty());
    QVERIFY(!parser->isAuthorized());
    QVERIFY(!parser->isPrepared());
}

void TestParser::authorizationLineIsNeverHandledFurther() {
    // Any value authorizes, and the rest of that line is ignored.
    QVERIFY(parser
                ->parseLine(QByteArrayView(R"({"authorized":null,"window":"4","opcode":"prepare",)"
                                           R"("item_count":"2","url":""})"))
                .isOk());
    QVERIFY(parser->isAuthorized());
    // The authorization line itself asks for two entries in window "4". Finding no window shows
    // that handling stopped at "authorized".
    QVERIFY(parser->windows().empty());
    QVERIFY(!parser->isPrepared());
    // A second answer (as after a reconnection) is an ordinary line without "window".
    const ParseResult again = parser->parseLine(QByteArrayView(R"({"authorized":"1"})"));
    QVERIFY(!again.isOk());
    QVERIFY(!again.isNotAuthorized());
}

void TestParser::prepareKeepsItemsOfTheSameCount() {
    authorizeAndPrepare("4", 3);
    // Keeps the first items alive through the whole test. Without it, a new item could be given
    // the address of a freed one, and the pointer comparisons further down would prove nothing.
    const ChoralinkItemList before = parser->window("4");
    QCOMPARE(before.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(before[i]->itemId(), QString::number(i));
    }
    before[1]->setCaption("kept");
    QVERIFY(parser->parseLine(prepareLine("4", 3, "http://other/")).isOk());
    QCOMPARE(parser->window("4"), before); // the same objects
    QCOMPARE(item("4", 1).caption(), QStringLiteral("kept"));
    // The address base follows every accepted prepare, even one that leaves the items in place.
    // Addresses completed earlier are stored in full and do not change with it.
    QCOMPARE(parser->imageBaseUrl(), QStringLiteral("http://other/"));

    // Another count: until their lines come, the positions share one empty entry, so that a
    // prepare costs a pointer per position; an entry line gives its position an item of its own.
    QVERIFY(parser->parseLine(prepareLine("4", 2)).isOk());
    const ChoralinkItemList after = parser->window("4");
    QCOMPARE(after.size(), 2);
    QVERIFY(after[0] != before[0] && after[1] != before[1]);
    QCOMPARE(after[0], after[1]);
    QVERIFY(after[1]->caption().isEmpty());
    QVERIFY(after[1]->itemId().isEmpty());
    QVERIFY(parser
                ->parseLine(
                    QByteArrayView(R"({"window":"4","opcode":"text","item_id":"1","caption":"b"})"))
                .isOk());
    const ChoralinkItemList filled = parser->window("4");
    // Position 0 has had no line yet and still points to the shared empty entry. Had the line for
    // position 1 been written into that entry instead of a new item, position 0 would now show the
    // caption "b" too.
    QCOMPARE(filled[0], after[0]);
    QVERIFY(filled[1] != after[1]);
    QCOMPARE(filled[1]->itemId(), QStringLiteral("1"));
    QCOMPARE(filled[1]->caption(), QStringLiteral("b"));
    QVERIFY(filled[0]->caption().isEmpty());

    // A count of zero is a valid prepare that empties the window; -1 is refused, as the table of
    // bad lines shows.
    QVERIFY(parser->parseLine(prepareLine("4", 0)).isOk());
    QVERIFY(parser->window("4").isEmpty());
}

// Each row must name every field its line sets, including those set to the empty text. A field
// left out of `expected` is taken as untouched, and the test then looks for its marker.
void TestParser::entryLinesSetTheirFields_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariantMap>("expected"); // fields the line sets; all others stay "old"

    QTest::newRow("action, all members")
        << QByteArray(R"({"window":"4","opcode":"action","item_id":"1","action":"a:1",)"
                      R"("image":"cover.jpg","caption":"Café","state":"1","info":"Success",)"
                      R"("icon":"https://x/i.png","icon_action":"ia","popup_action":"pa:popup",)"
                      R"("drag_action":"da","type":"x:folder","type_image":"t.png"})")
        << QVariantMap{{"itemType", 0},
                       {"action", "a:1"},
                       {"image", "http://10.0.0.2/cover.jpg"},
                       {"caption", "Café"},
                       {"state", "1"},
                       {"info", "Success"},
                       {"icon", "https://x/i.png"},
                       {"iconAction", "ia"},
                       {"popupAction", "pa:popup"},
                       {"dragAction", "da"},
                       {"type", "x:folder"},
                       {"typeImage", "http://10.0.0.2/t.png"}};
    // Here "type" is missing and "type_image" is null; both give an empty text and no failure. The
    // markers must be gone as well: an action without these members clears the values of an
    // earlier one.
    QTest::newRow("action, no type members")
        << QByteArray(R"({"window":"4","opcode":"action","item_id":"1","action":"a","image":"",)"
                      R"("caption":"c","state":"","info":"","icon":"","icon_action":"",)"
                      R"("popup_action":"","drag_action":"","type_image":null})")
        << QVariantMap{{"itemType", 0},     {"action", "a"},    {"image", ""}, {"caption", "c"},
                       {"state", ""},       {"info", ""},       {"icon", ""},  {"iconAction", ""},
                       {"popupAction", ""}, {"dragAction", ""}, {"type", ""},  {"typeImage", ""}};
    QTest::newRow("image, kept as received")
        << QByteArray(R"({"window":"4","opcode":"image","item_id":"1","image":"rel.png"})")
        << QVariantMap{{"itemType", 1}, {"image", "rel.png"}};
    QTest::newRow("text")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"1","caption":"Hello"})")
        << QVariantMap{{"itemType", 2}, {"caption", "Hello"}};
    // Numbers arrive as text and may carry a sign: "-10" gives -10 and "+100" gives 100. "unit"
    // has no field to land in, yet the line fails without it, as the slider row of
    // failingMemberKeepsEarlierFields shows.
    QTest::newRow("slider")
        << QByteArray(R"({"window":"6","opcode":"slider","item_id":"1","action":"v:set:",)"
                      R"("min":"-10","max":"+100","pos":"42","unit":"%","caption":"Bass"})")
        << QVariantMap{{"itemType", 3}, {"action", "v:set:"}, {"min", -10},
                       {"max", 100},    {"pos", 42},          {"caption", "Bass"}};
    // Just the volume becomes a number. The days stay text, since "0111110" would lose its leading
    // zero as a number.
    QTest::newRow("event") << QByteArray(
                                  R"({"window":"5","opcode":"event","item_id":"1","action":"al:",)"
                                  R"("mode":"on","days":"0111110","time":"6:45","volume":"30"})")
                           << QVariantMap{{"itemType", 4},     {"action", "al:"}, {"mode", "on"},
                                          {"days", "0111110"}, {"time", "6:45"},  {"volume", 30}};
    // The choices are stored as the one text received, final semicolon included; the parser does
    // not split them. "selected" becomes a number.
    QTest::newRow("choice")
        << QByteArray(R"({"window":"8","opcode":"choice","item_id":"1",)"
                      R"("action":"setting:locale:","choice":"de_DE;en_US;","selected":"1"})")
        << QVariantMap{{"itemType", 5},
                       {"action", "setting:locale:"},
                       {"choice", "de_DE;en_US;"},
                       {"selected", 1}};
    QTest::newRow("button")
        << QByteArray(
               R"({"window":"1","opcode":"button","item_id":"1","action":"b","caption":"Go"})")
        << QVariantMap{{"itemType", 6}, {"action", "b"}, {"caption", "Go"}};
    QTest::newRow("edit") << QByteArray(R"({"window":"6","opcode":"edit","item_id":"1",)"
                                        R"("action":"e:","caption":"Name","state":"Den"})")
                          << QVariantMap{{"itemType", 7},
                                         {"action", "e:"},
                                         {"caption", "Name"},
                                         {"state", "Den"}};
    QTest::newRow("caption")
        << QByteArray(R"({"window":"8","opcode":"caption","item_id":"1","caption":"Client ID 7"})")
        << QVariantMap{{"itemType", 8}, {"caption", "Client ID 7"}};
    QTest::newRow("spacer") << QByteArray(R"({"window":"6","opcode":"spacer","item_id":"1"})")
                            << QVariantMap{{"itemType", 9}};
    QTest::newRow("rocker")
        << QByteArray(
               R"({"window":"2","opcode":"rocker","item_id":"1","action":"volume:","caption":"V"})")
        << QVariantMap{{"itemType", 10}, {"action", "volume:"}, {"caption", "V"}};
    // "username" and "password" show up in no field compared here, but a login line without a
    // password fails.
    QTest::newRow("login")
        << QByteArray(R"({"window":"6","opcode":"login","item_id":"1","caption":"Service",)"
                      R"("action":"login:","username":"","password":""})")
        << QVariantMap{{"itemType", 11}, {"caption", "Service"}, {"action", "login:"}};
    QTest::newRow("check")
        << QByteArray(R"({"window":"8","opcode":"check","item_id":"1","caption":"Multicast",)"
                      R"("action":"setting:multicast:","checked":"1"})")
        << QVariantMap{{"itemType", 12},
                       {"caption", "Multicast"},
                       {"action", "setting:multicast:"},
                       {"checked", 1}};
    QTest::newRow("url")
        << QByteArray(
               R"({"window":"6","opcode":"url","item_id":"1","caption":"Help","action":"u:",)"
               R"("url":"https://example.org/help"})")
        << QVariantMap{{"itemType", 13},
                       {"caption", "Help"},
                       {"action", "u:"},
                       {"url", "https://example.org/help"}};
    QTest::newRow("unknown members are ignored")
        << QByteArray(
               R"({"window":"4","opcode":"text","item_id":"1","caption":"x","extra":[1,{"a":2}]})")
        << QVariantMap{{"itemType", 2}, {"caption", "x"}};
    QTest::newRow("escapes decoded")
        << QByteArray(
               R"({"window":"4","opcode":"text","item_id":"1","caption":"a\"b\\c\u00e9\ud83c\udfb5"})")
        << QVariantMap{{"itemType", 2}, {"caption", QString::fromUtf8("a\"b\\cé🎵")}};
}

void TestParser::entryLinesSetTheirFields() {
    QFETCH(QByteArray, line);
    QFETCH(QVariantMap, expected);
    authorize();
    // The rows use different windows, so the window to prepare is read from the line itself.
    const QByteArray window = windowOf(line);
    QVERIFY(parser->parseLine(prepareLine(window.constData(), 3)).isOk());
    // Must come before the markers are set: position 1 still shares the empty entry with 0 and 2
    // at this point, and the line would then give it a new item without markers.
    giveOwnItem(window.constData(), 1);
    // The reference stays usable after parseLine() because a position that has its own item keeps
    // that object and is filled in place.
    ChoralinkItem& target = item(QString::fromLatin1(window), 1);
    fillWithMarkers(target);
    // Differs from every itemType in the table, which run from 0 to 13, so a line that does not
    // set the type is noticed.
    target.itemType = 99;

    const ParseResult result = parser->parseLine(line);
    QVERIFY2(result.isOk(), qPrintable(result.message()));
    QCOMPARE(field(target, "itemType"), expected.value("itemType"));
    for (const QString& name : kAllFields) {
        // For the slider row, "min" is expected as -10 from the table, "volume" is a number not in
        // the table and must still be -7, and "icon" is a text not in the table and must still be
        // "old".
        const QVariant want =
            expected.contains(name)
                ? expected.value(name)
                : (field(target, name).typeId() == QMetaType::Int ? QVariant(-7) : QVariant("old"));
        // Compared as text, so that a table may give a value as an int or a string without the
        // QVariant types having to agree.
        QCOMPARE(field(target, name).toString(), want.toString());
    }
    QCOMPARE(target.itemId(), QStringLiteral("1"));
    QVERIFY(events.isEmpty()); // entry lines report nothing until "publish"
}

void TestParser::failingMemberKeepsEarlierFields_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("changed"); // fields set before the failing member
    // The parser reads the members of a kind in a fixed order and stores each before it reads the
    // next, so a failure leaves the item partly updated. In the slider row "unit" is read after
    // "pos" and before "caption", so the position 5 is stored and the caption "never" is not.
    QTest::newRow("slider without unit")
        << QByteArray(R"({"window":"4","opcode":"slider","item_id":"0","action":"s:",)"
                      R"("min":"0","max":"10","pos":"5","caption":"never"})")
        << QStringList{"action", "min", "max", "pos"};
    QTest::newRow("action with a number for info")
        << QByteArray(R"({"window":"4","opcode":"action","item_id":"0","action":"a",)"
                      R"("image":"i","caption":"c","state":"1","info":7,"icon":"x",)"
                      R"("icon_action":"","popup_action":"","drag_action":""})")
        << QStringList{"action", "image", "caption", "state"};
    // "type" may be missing or null, but a number is an error. "type_image" is read after it and
    // so keeps its marker.
    QTest::newRow("action with a number for type")
        << QByteArray(R"({"window":"4","opcode":"action","item_id":"0","action":"a",)"
                      R"("image":"","caption":"","state":"","info":"","icon":"",)"
                      R"("icon_action":"","popup_action":"","drag_action":"","type":1,)"
                      R"("type_image":"t"})")
        << QStringList{"action", "image",      "caption",     "state",     "info",
                       "icon",   "iconAction", "popupAction", "dragAction"};
    QTest::newRow("event with a bad volume")
        << QByteArray(R"({"window":"4","opcode":"event","item_id":"0","action":"a",)"
                      R"("mode":"on","days":"1","time":"7:00","volume":"loud"})")
        << QStringList{"action", "mode", "days", "time"};
    QTest::newRow("check without checked")
        << QByteArray(R"({"window":"4","opcode":"check","item_id":"0","caption":"c",)"
                      R"("action":"a"})")
        << QStringList{"caption", "action"};
    // Null is accepted for "type_image" of an action but not here, where a number in text form is
    // needed.
    QTest::newRow("choice with null selected")
        << QByteArray(R"({"window":"4","opcode":"choice","item_id":"0","action":"a",)"
                      R"("choice":"x;","selected":null})")
        << QStringList{"action", "choice"};
    QTest::newRow("login without password")
        << QByteArray(R"({"window":"4","opcode":"login","item_id":"0","caption":"c",)"
                      R"("action":"a","username":""})")
        << QStringList{"caption", "action"};
}

void TestParser::failingMemberKeepsEarlierFields() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, changed);
    authorizeAndPrepare("4", 1);
    ChoralinkItem& target = item("4", 0);
    fillWithMarkers(target);
    const ParseResult result = parser->parseLine(line);
    QVERIFY(!result.isOk());
    QVERIFY(!result.isNotAuthorized());
    QVERIFY(!result.message().isEmpty());
    for (const QString& name : kAllFields) {
        const QString value = field(target, name).toString();
        // Exactly one of the two must hold for each field: it still has its marker, or the row
        // lists it as changed. After the slider row "caption" is "old" and unlisted, "pos" is "5"
        // and listed, and both pass. A field set to the empty text counts as changed.
        const bool untouched = value == "old" || value == "-7";
        QVERIFY2(untouched != changed.contains(name), qPrintable(name + "=" + value));
    }
}

void TestParser::laterKindKeepsFieldsItDoesNotName() {
    authorizeAndPrepare("4", 1);
    QVERIFY(parser
                ->parseLine(QByteArrayView(
                    R"({"window":"4","opcode":"action","item_id":"0","action":"play",)"
                    R"("image":"","caption":"Song","state":"","info":"3:20","icon":"n.png",)"
                    R"("icon_action":"","popup_action":"","drag_action":""})"))
                .isOk());
    // The count is the same as before, so the window keeps its item and the text line meets the
    // fields the action line left there. Another count would drop them all.
    QVERIFY(parser->parseLine(prepareLine("4", 1)).isOk());
    QVERIFY(parser
                ->parseLine(QByteArrayView(
                    R"({"window":"4","opcode":"text","item_id":"0","caption":"Now"})"))
                .isOk());
    const ChoralinkItem& it = item("4", 0);
    QCOMPARE(it.itemType, 2);
    QCOMPARE(it.caption(), QStringLiteral("Now"));
    QCOMPARE(it.action(), QStringLiteral("play"));
    QCOMPARE(it.info(), QStringLiteral("3:20"));
    QCOMPARE(it.icon(), QStringLiteral("http://10.0.0.2/n.png"));
}

void TestParser::pictureAddresses_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative") << "http://10.0.0.2:8080/img/"
                              << "a.png"
                              << "http://10.0.0.2:8080/img/a.png";
    QTest::newRow("no separator added") << "http://h/img"
                                        << "a.png"
                                        << "http://h/imga.png";
    QTest::newRow("https kept") << "http://h/"
                                << "https://cdn/x.png"
                                << "https://cdn/x.png";
    QTest::newRow("http kept") << "http://h/"
                               << "http://cdn/x.png"
                               << "http://cdn/x.png";
    QTest::newRow("empty stays empty") << "http://h/"
                                       << ""
                                       << "";
    QTest::newRow("no base") << ""
                             << "a.png"
                             << "a.png";
    QTest::newRow("scheme case matters") << "http://h/"
                                         << "HTTP://x"
                                         << "http://h/HTTP://x";
}

void TestParser::pictureAddresses() {
    QFETCH(QString, base);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    authorize();
    const QByteArray prepare =
        R"({"window":"4","opcode":"prepare","item_count":"1","url":")" + base.toUtf8() + R"("})";
    QVERIFY(parser->parseLine(prepare).isOk());
    QCOMPARE(parser->_getImageUrl(address), expected);
    // The artwork line and an action's icon use the same completion.
    QVERIFY(parser
                ->parseLine(R"({"window":"4","opcode":"artwork","image":")" + address.toUtf8() +
                            R"("})")
                .isOk());
    // value(0) gives an empty text when there is no event, so a missing signal shows as a failed
    // comparison instead of an invalid index. In the row with the empty address the event is still
    // expected, as "artwork:" with nothing after it.
    QCOMPARE(events.value(0), "artwork:" + expected);
}

// An empty scroll_id and "-1" both mean no scrolling. Any position from 0 on is passed along
// without being compared with the list: 17 is reported although the window has three entries, so
// the receiver has to cope with that.
void TestParser::publishReportsPopupListAndScroll_data() {
    QTest::addColumn<QString>("scrollId");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no scroll") << "" << QStringList{"popup:3", "list:4:3"};
    QTest::newRow("minus one") << "-1" << QStringList{"popup:3", "list:4:3"};
    QTest::newRow("first entry") << "0" << QStringList{"popup:3", "list:4:3", "scroll:4:0"};
    QTest::newRow("beyond the list") << "17" << QStringList{"popup:3", "list:4:3", "scroll:4:17"};
}

void TestParser::publishReportsPopupListAndScroll() {
    QFETCH(QString, scrollId);
    QFETCH(QStringList, expected);
    authorizeAndPrepare("4", 3);
    QVERIFY(parser
                ->parseLine(R"({"window":"4","opcode":"publish","popup":"3","scroll_id":")" +
                            scrollId.toUtf8() + R"("})")
                .isOk());
    // The order matters as much as the content: the list is reported before the scroll position
    // that refers to it.
    QCOMPARE(events, expected);
    // The receiver gets the parser's own list: the very same item objects.
    QCOMPARE(lastList, parser->window("4"));
}

void TestParser::publishStopsAtABadMember() {
    authorizeAndPrepare("4", 1);
    QVERIFY(!parser
                 ->parseLine(QByteArrayView(R"({"window":"4","opcode":"publish","popup":"x",)"
                                            R"("scroll_id":"1"})"))
                 .isOk());
    // "popup" is read before anything is reported, so when it fails the list is not shown either.
    QVERIFY(events.isEmpty());
    QVERIFY(!parser
                 ->parseLine(QByteArrayView(R"({"window":"4","opcode":"publish","popup":"0",)"
                                            R"("scroll_id":"one"})"))
                 .isOk());
    // By the time "scroll_id" is read, the popup and the list have gone out. The failure stops the
    // scroll event but does not take the other two back.
    QCOMPARE(events, (QStringList{"popup:0", "list:4:1"}));
}

void TestParser::scrollShowsTheListAgain() {
    authorizeAndPrepare("11", 2);
    QVERIFY(parser->parseLine(QByteArrayView(R"({"window":"11","opcode":"scroll","item_id":"1"})"))
                .isOk());
    // A scroll line reports the whole list first and then the position, so a receiver gets the
    // entries and the scroll target from this one line.
    QCOMPARE(events, (QStringList{"list:11:2", "scroll:11:1"}));
}

void TestParser::linesBeforeTheFirstPrepare_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("path is reported")
        << QByteArray(R"({"window":"4","opcode":"path","caption":"Radio"})")
        << QStringList{"path:Radio"};
    QTest::newRow("favourites path is reported")
        << QByteArray(R"({"window":"11","opcode":"favorite_path","caption":"Fav"})")
        << QStringList{"favpath:Fav"};
    QTest::newRow("empty path is not")
        << QByteArray(R"({"window":"4","opcode":"path","caption":""})") << QStringList{};
    // Succeeding without an event is intended here: the line is dropped because no window has been
    // prepared, and that is no error to report.
    QTest::newRow("busy has no effect")
        << QByteArray(R"({"window":"4","opcode":"busy","state":"1"})") << QStringList{};
    QTest::newRow("publish has no effect")
        << QByteArray(R"({"window":"4","opcode":"publish","popup":"0","scroll_id":"1"})")
        << QStringList{};
    // The line has none of a player's members and still succeeds; before the first prepare it is
    // not examined that far.
    QTest::newRow("player has no effect")
        << QByteArray(R"({"window":"4","opcode":"player"})") << QStringList{};
}

void TestParser::linesBeforeTheFirstPrepare() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    authorize();
    QVERIFY(parser->parseLine(line).isOk());
    QCOMPARE(events, expected);
    // Lines that succeed, even those that were reported, do not make the parser prepared.
    QVERIFY(!parser->isPrepared());
}

void TestParser::busyState_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("busy") << QByteArray(R"({"window":"4","opcode":"busy","state":"1"})")
                          << "busy:1";
    QTest::newRow("idle") << QByteArray(R"({"window":"4","opcode":"busy","state":"0"})")
                          << "busy:0";
    QTest::newRow("other text") << QByteArray(R"({"window":"4","opcode":"busy","state":"yes"})")
                                << "busy:0";
    QTest::newRow("no state") << QByteArray(R"({"window":"4","opcode":"busy"})") << "busy:0";
    // Only the text "1" means busy; a state that is no text at all is just as much "not busy".
    QTest::newRow("null state") << QByteArray(R"({"window":"4","opcode":"busy","state":null})")
                                << "busy:0";
    QTest::newRow("number 1") << QByteArray(R"({"window":"4","opcode":"busy","state":1})")
                              << "busy:0";
    QTest::newRow("true") << QByteArray(R"({"window":"4","opcode":"busy","state":true})")
                          << "busy:0";
    QTest::newRow("object") << QByteArray(R"({"window":"4","opcode":"busy","state":{"a":"1"}})")
                            << "busy:0";
}

void TestParser::busyState() {
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    // Needed although a busy line concerns no entry: before the first prepare it would be dropped
    // and there would be no event to compare.
    authorizeAndPrepare();
    QVERIFY(parser->parseLine(line).isOk());
    QCOMPARE(events, QStringList{expected});
}

void TestParser::playerLine() {
    authorizeAndPrepare("4", 1);
    // Taken to show that the player has an item of its own: the line must leave the entries of
    // window "4" alone.
    const auto before = parser->window("4");
    QVERIFY(parser
                ->parseLine(QByteArrayView(
                    R"({"window":"0","opcode":"player","action":"player:#R1:","enabled":"11111",)"
                    R"("checked":"00010","duration":"215","position":"42","line_1":"Título",)"
                    R"("line_2":"Artist"})"))
                .isOk());
    QCOMPARE(events, QStringList{"player"});
    QVERIFY(lastPlayer);
    QCOMPARE(lastPlayer->itemType, 0);
    QCOMPARE(lastPlayer->action(), QStringLiteral("player:#R1:"));
    // The two display lines, then enabled and checked, then duration and position. The flags stay
    // text, so "00010" keeps its leading zeros, while "215" and "42" become numbers.
    QCOMPARE(lastPlayer->playerItem(),
             (PlayerItem{QString::fromUtf8("Título"), "Artist", "11111", "00010", 215, 42}));
    QCOMPARE(parser->window("4"), before);
    // The line names window "0", but no list is filled for it; the player reaches the model
    // through its own signal.
    QVERIFY(parser->window("0").isEmpty());

    // A player line that fails reports nothing: a half-filled player is never shown.
    events.clear();
    QVERIFY(!parser
                 ->parseLine(
                     QByteArrayView(R"({"window":"0","opcode":"player","action":"p","enabled":"1",)"
                                    R"("checked":"0","duration":"x","position":"1","line_1":"",)"
                                    R"("line_2":""})"))
                 .isOk());
    QVERIFY(events.isEmpty());
}

void TestParser::unknownOpcodeOnlyCreatesItsWindow() {
    authorizeAndPrepare("4", 1);
    // An opcode the parser does not know is not an error. The window it names is one of those that
    // are kept, so an empty list appears for it; for any other name see onlyShownWindowsGetAList.
    QVERIFY(parser->parseLine(QByteArrayView(R"({"window":"7","opcode":"hologram"})")).isOk());
    QVERIFY(parser->windows().count("7") == 1);
    QVERIFY(parser->window("7").isEmpty());
    QVERIFY(events.isEmpty());
}

// The kept windows are named "0" to "12", and the name must match as written. "04", "+4" and "4 "
// would all read as the number 4, but they are other names and must not reach window "4".
void TestParser::onlyShownWindowsGetAList_data() {
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("13") << QByteArray("13");
    QTest::newRow("leading zero") << QByteArray("04");
    QTest::newRow("double zero") << QByteArray("00");
    QTest::newRow("sign") << QByteArray("+4");
    QTest::newRow("negative") << QByteArray("-1");
    QTest::newRow("blank after") << QByteArray("4 ");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("a name") << QByteArray("browser");
    QTest::newRow("long name") << QByteArray(100000, '7');
}

void TestParser::onlyShownWindowsGetAList() {
    QFETCH(QByteArray, window);
    authorizeAndPrepare("4", 1);
    const auto windowsBefore = parser->windows().size();
    // Puts the row's window in front of the remaining members, so the same lines can be sent for
    // each name: for "13" and `"opcode":"hologram"` the result is
    // {"window":"13","opcode":"hologram"}.
    const auto lineOf = [&window](const char* rest) {
        return QByteArray(R"({"window":")") + window + R"(",)" + rest + "}";
    };
    // Every line that would fill or show a list of that window is dropped; the first one is
    // reported, with the name cut short, and the rest silently.
    const ParseResult first =
        parser->parseLine(lineOf(R"("opcode":"prepare","item_count":"100000","url":"")"));
    // 100000 is the largest count a prepare may have, so the window name is the reason for this
    // failure and not the count.
    QVERIFY(!first.isOk());
    QVERIFY(first.message().startsWith(QStringLiteral("Parser: window \"")));
    QVERIFY(first.message().endsWith(QStringLiteral("\" is not kept, its lines are dropped")));
    // Matters for the row whose name is 100000 characters long: the message must stay short
    // whatever the line contains.
    QVERIFY(first.message().size() < 120);
    for (const char* rest : {R"("opcode":"prepare","item_count":"3","url":"")",
                             R"("opcode":"text","item_id":"0","caption":"x")",
                             R"("opcode":"publish","popup":"0","scroll_id":"")",
                             R"("opcode":"scroll","item_id":"0")", R"("opcode":"hologram")"}) {
        // Success here means that nothing more is to be reported, not that the line had an effect.
        // The checks after the loop show that no window was created and no event sent.
        QVERIFY(parser->parseLine(lineOf(rest)).isOk());
    }
    QCOMPARE(parser->windows().size(), windowsBefore);
    QVERIFY(events.isEmpty());
    QCOMPARE(parser->imageBaseUrl(), QStringLiteral("http://10.0.0.2/")); // the prepare is gone

    // Lines that belong to no list work whatever window they name.
    QVERIFY(parser->parseLine(lineOf(R"("opcode":"path","caption":"P")")).isOk());
    QVERIFY(parser->parseLine(lineOf(R"("opcode":"favorite_path","caption":"F")")).isOk());
    QVERIFY(parser->parseLine(lineOf(R"("opcode":"artwork","image":"a.png")")).isOk());
    QVERIFY(parser->parseLine(lineOf(R"("opcode":"busy","state":"1")")).isOk());
    QVERIFY(parser
                ->parseLine(lineOf(R"("opcode":"player","action":"p","enabled":"1","checked":"0",)"
                                   R"("duration":"1","position":"0","line_1":"a","line_2":"b")"))
                .isOk());
    QCOMPARE(events, (QStringList{"path:P", "favpath:F", "artwork:http://10.0.0.2/a.png", "busy:1",
                                  "player"}));
    QCOMPARE(parser->windows().size(), windowsBefore);
}

void TestParser::droppedWindowNamesAreReportedBoundedly() {
    authorizeAndPrepare("4", 1);
    int reports = 0;
    // The names start at 100, so none is a kept window. With a limit of 4, for example, the names
    // 100 to 111 would be sent: 100 to 103 give a report each, 104 gives the final one, and the
    // rest are silent, five in all.
    for (std::size_t n = 0; n < KeptWindows::kReportedNames * 3; ++n) {
        // Each name twice: the second line of a name is never reported.
        for (int twice = 0; twice < 2; ++twice) {
            const ParseResult result =
                parser->parseLine(R"({"window":")" + QByteArray::number(qulonglong(100 + n)) +
                                  R"(","opcode":"prepare","item_count":"1","url":""})");
            reports += result.isOk() ? 0 : 1;
        }
    }
    // One line per remembered name and one more saying that there are more.
    QCOMPARE(reports, int(KeptWindows::kReportedNames) + 1);
    // Just the "4" prepared at the start. Dropped names must not pile up as windows, however many
    // a peer sends.
    QCOMPARE(parser->windows().size(), std::size_t(1));
}

void TestParser::preparesHoldAPointerPerPosition() {
    authorizeAndPrepare("4", 1);
    // Prepares of many entries, as a peer may send them, and none of their entry lines: each
    // window holds its last prepare only, every position the one empty entry.
    for (int round = 0; round < 80; ++round) {
        // Cycles through "0" to "12", so 80 rounds prepare each window six or seven times. The
        // count falls by one each round, from 100000 to 99921, so no prepare matches the count
        // before it and each has to replace its list.
        const QByteArray window = QByteArray::number(round % 13);
        QVERIFY(parser->parseLine(prepareLine(window.constData(), 100000 - round)).isOk());
    }
    QCOMPARE(parser->windows().size(), std::size_t(13));
    for (const auto& [name, list] : parser->windows()) {
        QVERIFY(!list.isEmpty());
        QVERIFY(list.size() >= 100000 - 79);
        // One reference per position and none besides: the entry is shared within its window
        // alone, and lists replaced in earlier rounds hold no share in it.
        QCOMPARE(list.first().use_count(), long(list.size()));
        QCOMPARE(list.last(), list.first());
    }
}

void TestParser::badLinesAreRefusedWithoutEffect_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty line") << QByteArray();
    QTest::newRow("blank") << QByteArray("   ");
    QTest::newRow("not JSON") << QByteArray("hello");
    QTest::newRow("truncated") << QByteArray(R"({"window":"4","opcode":"text")");
    // A line holds exactly one object; a second one after it fails the line, and the first does
    // not take effect.
    QTest::newRow("two objects") << QByteArray(R"({"window":"4"}{"window":"4"})");
    QTest::newRow("trailing garbage")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"0","caption":"x"} x)");
    QTest::newRow("array") << QByteArray(R"([{"window":"4"}])");
    QTest::newRow("string") << QByteArray(R"("window")");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("no window") << QByteArray(R"({"opcode":"text","item_id":"0","caption":"x"})");
    QTest::newRow("window not a string")
        << QByteArray(R"({"window":4,"opcode":"text","item_id":"0","caption":"x"})");
    QTest::newRow("item_id not a string")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":0,"caption":"x"})");
    QTest::newRow("item_id outside")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"5","caption":"x"})");
    // The window has three entries, so the valid positions are 0 to 2 and the count itself is the
    // first one outside.
    QTest::newRow("item_id just outside")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"3","caption":"x"})");
    QTest::newRow("item_id negative")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"-1","caption":"x"})");
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1, a valid position, so the overflow
    // has to be noticed and not wrapped.
    QTest::newRow("item_id overflows")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"4294967297","caption":"x"})");
    QTest::newRow("item_id hex") << QByteArray(
        R"({"window":"4","opcode":"text","item_id":"0x1","caption":"x"})");
    QTest::newRow("item_id with blank")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":" 1","caption":"x"})");
    QTest::newRow("item_id fraction")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"1.0","caption":"x"})");
    QTest::newRow("item_id empty")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"","caption":"x"})");
    QTest::newRow("item_id sign only")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"+","caption":"x"})");
    QTest::newRow("negative count") << prepareLine("4", -1);
    // One more than the largest count accepted; preparesHoldAPointerPerPosition sends the largest,
    // 100000, in its first round.
    QTest::newRow("count beyond memory") << prepareLine("4", 100001);
    QTest::newRow("count far beyond memory")
        << QByteArray(R"({"window":"4","opcode":"prepare","item_count":"2147483647","url":""})");
    // An ordinary string literal and not a raw one, because the byte itself must be in the line; a
    // raw string would contain a backslash and the letters after it.
    QTest::newRow("invalid UTF-8") << QByteArray(
        "{\"window\":\"4\",\"opcode\":\"text\",\"item_id\":\"0\",\"caption\":\"\xff\"}");
    QTest::newRow("overlong UTF-8") << QByteArray(
        "{\"window\":\"4\",\"opcode\":\"text\",\"item_id\":\"0\",\"caption\":\"\xc0\xaf\"}");
    // The reverse case: the raw string sends a plain ASCII escape, so the bytes are valid UTF-8
    // and the failure comes from decoding half a surrogate pair.
    QTest::newRow("lone surrogate escape")
        << QByteArray(R"({"window":"4","opcode":"text","item_id":"0","caption":"\ud800"})");
    // "x" is an unknown member, and those are ignored, but its value still has to be parsed.
    // Nesting of 100000 levels must end in a refusal and not exhaust the stack.
    QTest::newRow("deep nesting") << QByteArray(R"({"window":"4","x":)") + QByteArray(100000, '[') +
                                         QByteArray(100000, ']') + "}";
    // About a million opening brackets and no closing one, so the parser must give up on depth or
    // at the end of the line.
    QTest::newRow("unclosed nesting") << QByteArray(1 << 20, '[');
}

void TestParser::badLinesAreRefusedWithoutEffect() {
    QFETCH(QByteArray, line);
    authorizeAndPrepare("4", 3);
    // Markers in all three items, since a misread item_id could hit an entry other than the one
    // the line names.
    for (int i = 0; i < 3; ++i) {
        fillWithMarkers(item("4", i));
    }
    const ChoralinkItemList before = parser->window("4");
    const std::size_t windowCount = parser->windows().size();

    const ParseResult result = parser->parseLine(line);
    QVERIFY(!result.isOk());
    QVERIFY(!result.isNotAuthorized());
    QVERIFY(!result.message().isEmpty());
    QVERIFY(result.message().size() < 200); // a hostile line does not flood the console
    QCOMPARE(parser->window("4"), before);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(item("4", i).caption(), QStringLiteral("old"));
    }
    // At most one window may be added by a refused line.
    QVERIFY(parser->windows().size() <= windowCount + 1);
    QVERIFY(events.isEmpty());
    // The row with the count 2147483647 carries an empty address, so a prepare that stored its
    // base before checking the count would show here.
    QCOMPARE(parser->imageBaseUrl(), QStringLiteral("http://10.0.0.2/"));
}

void TestParser::longLineIsHandled() {
    authorizeAndPrepare("4", 1);
    // 1048576 characters, all ASCII, so the size in bytes and the length of the decoded caption
    // can be compared directly.
    const QByteArray caption(1 << 20, 'x');
    QVERIFY(parser
                ->parseLine(R"({"window":"4","opcode":"text","item_id":"0","caption":")" + caption +
                            R"("})")
                .isOk());
    QCOMPARE(item("4", 0).caption().size(), caption.size());
    // The next ordinary line still works after the parser grew for the long one.
    QVERIFY(parser
                ->parseLine(
                    QByteArrayView(R"({"window":"4","opcode":"text","item_id":"0","caption":"y"})"))
                .isOk());
    QCOMPARE(item("4", 0).caption(), QStringLiteral("y"));
}

void TestParser::lastOfRepeatedMembersCounts() {
    authorizeAndPrepare("4", 1);
    QVERIFY(parser
                ->parseLine(QByteArrayView(R"({"window":"4","opcode":"text","item_id":"0",)"
                                           R"("caption":"first","caption":"second"})"))
                .isOk());
    // A repeated member is not an error; the later value replaces the earlier one, as the decoder
    // reads the object to its end before the line is carried out.
    QCOMPARE(item("4", 0).caption(), QStringLiteral("second"));
}

void TestParser::jsonConformanceCorpus() {
    // The directory comes from a macro that the build defines as a string literal; the compiler
    // joins it with the literal after it.
    const QDir dir(QStringLiteral(CHORALINK_SHARED_TESTDATA "/json-test-suite/test_parsing"));
    if (!dir.exists()) {
        QSKIP("JSON test corpus not present beside the project");
    }
    const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
    // Guards against an empty or incomplete directory, with which the loop would check little or
    // nothing and still pass.
    QVERIFY(files.size() > 100);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray doc = file.readAll();
        // Every document needs its own parser and an empty event list. Qt Test calls init() once
        // for this whole test, so the loop has to do it for each file.
        init();
        authorizeAndPrepare("4", 1);
        const ParseResult result = parser->parseLine(doc);
        // The file name says what a JSON parser must do: "n_" is to be rejected and "y_" accepted.
        // The rest may go either way, and for them it is enough that parseLine() returns.
        if (name.startsWith("n_")) {
            QVERIFY2(!result.isOk(), qPrintable(name));
            // Failing is not sufficient, because a well-formed object without "window" fails as
            // well. The message must show that the document was turned down as JSON, as a
            // non-object or for its bytes.
            QVERIFY2(result.message().startsWith("invalid JSON") ||
                         result.message() == "line is not a JSON object" || result.isInvalidUtf8(),
                     qPrintable(name + ": " + result.message()));
        } else if (name.startsWith("y_")) {
            // Success cannot be asked for here: a valid document such as an array is still no line
            // of this protocol. It just must not be called invalid JSON.
            QVERIFY2(!result.message().startsWith("invalid JSON"),
                     qPrintable(name + ": " + result.message()));
        }
    }
}

void TestParser::invalidUtf8IsReportedAsSuch_data() {
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<bool>("authorized");
    // The 'b' is added separately because a hex escape takes in every hex digit that follows, and
    // "\x80b" would be read as one escape.
    QTest::newRow("stray continuation byte") << QByteArray("a\x80") + 'b' << true;
    QTest::newRow("byte never used") << QByteArray("\xff") << true;
    // The two bytes would decode to 0x2F, the slash, which UTF-8 allows in its one-byte form
    // alone.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << true;
    // The three bytes would decode to U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << true;
    // The four bytes would decode to U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << true;
    // 0xC3 opens a two-byte sequence, but the next byte is the closing quote of the caption, which
    // must not be taken as its second half.
    QTest::newRow("cut before the quote") << QByteArray("Z\xc3") << true;
    // The bytes are judged before the authorization: the result is the UTF-8 error and not "NOT
    // AUTHORIZED".
    QTest::newRow("before authorization") << QByteArray("\xfe") << false;
}

void TestParser::invalidUtf8IsReportedAsSuch() {
    QFETCH(QByteArray, caption);
    QFETCH(bool, authorized);
    if (authorized) {
        authorizeAndPrepare("4", 1);
    }
    const QByteArray line =
        R"({"window":"4","opcode":"text","item_id":"0","caption":")" + caption + R"("})";
    const ParseResult result = parser->parseLine(line);
    QVERIFY(result.isInvalidUtf8());
    // The message gives the length of the whole line, not that of the caption, and none of the
    // broken text.
    QCOMPARE(result.message(),
             QStringLiteral("invalid UTF-8 in a line of %1 bytes").arg(line.size()));
    QCOMPARE(parser->isAuthorized(), authorized);
    QVERIFY(events.isEmpty());
    if (authorized) {
        // The spacer line left the caption empty, and the refused line must not have stored even
        // the valid part, such as the "Z" before 0xC3.
        QCOMPARE(item("4", 0).caption(), QString());
    }
    // The same line with its text mended is taken: only the bytes made the difference.
    const QByteArray mended = R"({"window":"4","opcode":"text","item_id":"0","caption":"ok"})";
    // In the row without authorization the mended line fails too, this time because the parser
    // still waits for the authorization. In the others it also shows that the parser works on
    // after a decoding error.
    QCOMPARE(parser->parseLine(mended).isOk(), authorized);
}

// Creates a main() without an application object, which is enough because the signals are
// delivered by direct calls. The include after it brings in the meta-object code that a Q_OBJECT
// class defined in a .cpp file needs.
QTEST_APPLESS_MAIN(TestParser)
#include "tst_parser.moc"
