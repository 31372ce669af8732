// The debug console's lines read without a connection: which rule a line falls under, the room
// of a room list line, and the values of a statistics line.
#include <roomdebug/debuglineparser.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using Kind = DebugLineParser::Kind;
using Field = DebugLineParser::Field;
using Reason = DebugLineParser::Rejected::Reason;

namespace {

// One row for listedRoom(). The defaults describe a line that yields no room, so such rows give
// only their line, and a row with `listed` set but no `name` expects the room with an empty name.
struct ListCase {
    QString line;
    bool listed = false;
    QString alias;
    QString name;
};

// One row for statistics(). Both lists are exhaustive: a field missing from `values` must be
// absent from the result, and an empty `rejected` means that nothing may be reported.
struct StatisticsCase {
    QString line;
    QString alias;
    QList<QPair<Field, qint64>> values; // every other field is absent
    QList<QPair<Field, Reason>> rejected;
};

// The room list pattern as a regular-expression engine reads it, for comparison.
QString patternMatch(const QString& line, int* matches) {
    // Static, so the pattern is compiled once for the thousands of lines compared. The part after
    // the blanks needs at least three characters, and the bare "." in its middle may itself be a
    // blank: "a b" fits as well as "abc", but "ab" does not.
    static const QRegularExpression pattern(QStringLiteral("\\$(.+)[\\s]+[^\\s]+.[^\\s]+"));
    QRegularExpressionMatchIterator it = pattern.globalMatch(line);
    // Stays null when nothing matches. QString compares null and empty as equal, so the caller can
    // hold it against an empty match.
    QString first;
    *matches = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (*matches == 0) {
            first = m.captured(0);
        }
        // Counting goes on after the first match because the caller also checks that a line never
        // has a second one.
        ++*matches;
    }
    return first;
}

} // namespace

// Lets QtTest carry the struct as a table column, from addColumn() to QFETCH. The macro
// specialises a template of Qt's and so has to stand outside every namespace, after the complete
// type.
Q_DECLARE_METATYPE(ListCase)
Q_DECLARE_METATYPE(StatisticsCase)

class TestDebugLineParser : public QObject {
    Q_OBJECT

private slots:
    void kind_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("menu end") << u"9 = status:off\r"_qs << Kind::StatusOff;
        // The first rule wins: the menu's end, even on a line that looks like more.
        QTest::newRow("menu end first")
            << u"9 = status:off $a  A   #R1 :debug:"_qs << Kind::StatusOff;
        // The closing carriage return is part of the line here and must not change its kind.
        QTest::newRow("room") << u"$hall  Hall   #R0123456789ABC\r"_qs << Kind::RoomList;
        // An underscore counts as a word character after "#R". The row also shows that the kind
        // does not depend on a "$": whether such a line really names a room is left to
        // listedRoom().
        QTest::newRow("room marker with underscore") << u"x #R_"_qs << Kind::RoomList;
        QTest::newRow("marker without a word character") << u"$a  A   #R-1"_qs << Kind::Other;
        QTest::newRow("marker at the end") << u"$a  A   #R"_qs << Kind::Other;
        // The first "#R" is followed by "-", which does not count, so the search has to go on to
        // the next marker instead of giving up.
        QTest::newRow("second marker counts") << u"#R- and #Rx"_qs << Kind::RoomList;
        // The line fits both rules, ":debug:" and "#R1". The room list is tested first and wins.
        QTest::newRow("room before statistics") << u"$a:debug:audio: #R1"_qs << Kind::RoomList;
        QTest::newRow("statistics") << u"$hall:debug:audio: lost=1\r"_qs << Kind::Statistics;
        QTest::newRow("other menu entry") << u"8 = verbose:toggle"_qs << Kind::Other;
        QTest::newRow("empty") << QString() << Kind::Other;
    }
    void kind() {
        QFETCH(QString, line);
        QFETCH(Kind, kind);
        QCOMPARE(DebugLineParser::kind(line), kind);
    }

    // The rows fix how the columns are cut: two blanks end the alias and three end the name. In
    // "$living  Living Room   #Rb827eb0a0001f" the single blank in "Living Room" is therefore part
    // of the name.
    void listedRoom_data() {
        QTest::addColumn<ListCase>("row");
        QTest::newRow("alias, name and id") << ListCase{.line = u"$hall  Hall   #R0123456789ABC"_qs,
                                                        .listed = true,
                                                        .alias = u"$hall"_qs,
                                                        .name = u"Hall"_qs};
        QTest::newRow("carriage return stays out")
            << ListCase{.line = u"$hall  Hall   #R0123456789ABC\r"_qs,
                        .listed = true,
                        .alias = u"$hall"_qs,
                        .name = u"Hall"_qs};
        QTest::newRow("name of two words")
            << ListCase{.line = u"$living  Living Room   #Rb827eb0a0001f"_qs,
                        .listed = true,
                        .alias = u"$living"_qs,
                        .name = u"Living Room"_qs};
        // The match begins at the "$", so whatever stands before it never reaches the alias.
        QTest::newRow("text before the alias")
            << ListCase{.line = u"> $hall  Hall   #R0123456789ABC"_qs,
                        .listed = true,
                        .alias = u"$hall"_qs,
                        .name = u"Hall"_qs};
        // The note lies outside the 16-bit range and takes two QChars, which must stay together
        // when the name is cut out.
        QTest::newRow("non-ASCII name")
            << ListCase{.line = u"$kueche  Küche 🎵   #R0123456789ABC"_qs,
                        .listed = true,
                        .alias = u"$kueche"_qs,
                        .name = u"Küche 🎵"_qs};
        // Without three blanks there is no name column: the room is listed with an empty name.
        QTest::newRow("no name column") << ListCase{.line = u"$hall  Hall #R0123456789ABC"_qs,
                                                    .listed = true,
                                                    .alias = u"$hall"_qs,
                                                    .name = QString()};
        // One blank only: the match has no two columns.
        QTest::newRow("one blank") << ListCase{.line = u"$hall Hall #R0123456789ABC"_qs};
        QTest::newRow("no dollar") << ListCase{.line = u"hall  Hall   #R0123456789ABC"_qs};
        // After the last blank run a word of two characters alone is not enough.
        QTest::newRow("short last word") << ListCase{.line = u"$hall  ab"_qs};
        // "abc" just fills the three pieces that the pattern wants after the blanks, one character
        // each. No three blanks follow, so the name stays empty.
        QTest::newRow("three characters")
            << ListCase{.line = u"$hall  abc"_qs, .listed = true, .alias = u"$hall"_qs};
        // The name is given as the alias: the caller creates no room for it.
        QTest::newRow("name equals alias") << ListCase{.line = u"$hall  $hall   #R0123456789ABC"_qs,
                                                       .listed = true,
                                                       .alias = u"$hall"_qs,
                                                       .name = u"$hall"_qs};
    }
    void listedRoom() {
        QFETCH(ListCase, row);
        const std::optional<DebugLineParser::ListedRoom> room =
            DebugLineParser::listedRoom(row.line);
        // Checked before the columns, so a row that expects no room is decided here.
        QCOMPARE(room.has_value(), row.listed);
        if (room) {
            QCOMPARE(room->alias, row.alias);
            QCOMPARE(room->name, row.name);
        }
    }

    // The one-pass reading of the room list pattern finds what the pattern itself finds: the
    // table's lines and many short random lines of the characters that matter, blanks of every
    // kind, "$", and characters of one, two and four bytes.
    void roomListMatchIsThePatternsMatch() {
        // Fixed lines for the harder choices. In "$ \t$ a b" the match starts at the first "$",
        // not at the second. In "$a  b c  d" the last word is too short, so the match falls back
        // to "$a  b c" and leaves the rest out.
        QStringList lines{u"$hall  Hall   #R0123456789ABC"_qs,
                          u"$ \t$ a b"_qs,
                          u"$a  b c  d"_qs,
                          u"$$  x\ry"_qs,
                          u"  $  \u00a0x  y"_qs,
                          u"$a\vb\fc d"_qs};
        // The space is listed twice to make runs of blanks more frequent. U+00A0 is there because
        // the pattern's "\s" takes only ASCII blanks, while QChar::isSpace() would accept it: the
        // one-pass reading must treat it as an ordinary character.
        const QList<QChar> alphabet{u'$', u' ', u' ', u'\t', u'\r',        u'\v',
                                    u'a', u'b', u'#', u'é',  QChar(0x00A0)};
        const QString clef = u"🎵"_qs;
        // A fixed seed gives the same lines in every run, so a failure can be repeated.
        QRandomGenerator random(15);
        for (int i = 0; i < 20000; ++i) {
            QString line;
            // Lengths run from 0 to 15, which includes the empty line.
            const int length = int(random.bounded(16));
            for (int c = 0; c < length; ++c) {
                // One number more than the alphabet has entries: the extra one stands for the
                // clef, which does not fit into a single QChar.
                const int pick = int(random.bounded(alphabet.size() + 1));
                line += pick == alphabet.size() ? clef : QString(alphabet.at(pick));
            }
            lines << line;
        }
        for (const QString& line : std::as_const(lines)) {
            int matches = 0;
            const QString expected = patternMatch(line, &matches);
            // The greedy ".+" runs to the last place where the rest still fits, so a later "$"
            // with a fitting rest already lies inside the first match. Comparing one match per
            // line is therefore enough.
            QVERIFY2(matches <= 1, qPrintable(line)); // at most one match per line
            QCOMPARE(DebugLineParser::roomListMatch(line).toString(), expected);
        }
    }

    // A long line of blanks after a "$" is read in one pass.
    void longLineIsReadAtOnce() {
        // The single "x" is too short to end a match. ".+" and "\s+" can both take blanks, so a
        // backtracking engine would try a number of splits that grows with the square of the
        // length; for that reason patternMatch() is not asked here.
        const QString line = u"$"_qs + QString(60000, u' ') + u"x"_qs;
        QVERIFY(DebugLineParser::roomListMatch(line).isEmpty());
        QVERIFY(!DebugLineParser::listedRoom(line));
    }

    // Two outcomes are kept apart in these rows: a key whose text does not have the value's form
    // is simply absent, while a value that has been recognised but cannot be used is also reported
    // in `rejected`.
    void statistics_data() {
        QTest::addColumn<StatisticsCase>("row");
        QTest::newRow("every key") << StatisticsCase{
            .line = u"$hall:debug:audio: inserts=1 requests=2 interrupts=3 lost=4 latency=300 "
                    u"latency_us=1741 latency_offset=-12 pll_freq=11289600 state=5 "
                    u"time_interval=300 multicast=1 fill=80 wlan=1 strength=-61\r"_qs,
            .alias = u"$hall"_qs,
            .values = {{Field::Inserts, 1},
                       {Field::Requests, 2},
                       {Field::Interrupts, 3},
                       {Field::Lost, 4},
                       {Field::Latency, 300},
                       {Field::LatencyUs, 1741},
                       {Field::LatencyOffset, -12},
                       {Field::PllFrequency, 11289600},
                       {Field::State, 5},
                       {Field::TimeInterval, 300},
                       {Field::Multicast, 1},
                       {Field::Fill, 80},
                       {Field::Wlan, 1},
                       {Field::Strength, -61}}};
        // "latency=" does not find the other two latency keys, whatever their order.
        QTest::newRow("latency keys apart") << StatisticsCase{
            .line = u"$a:debug: latency_us=5 latency_offset=7 latency=9"_qs,
            .alias = u"$a"_qs,
            .values = {{Field::LatencyUs, 5}, {Field::LatencyOffset, 7}, {Field::Latency, 9}}};
        // statistics() checks every field, so this row also proves that Latency stays absent when
        // only a longer key with the same beginning is there.
        QTest::newRow("only latency_offset")
            << StatisticsCase{.line = u"$a:debug: latency_offset=7"_qs,
                              .alias = u"$a"_qs,
                              .values = {{Field::LatencyOffset, 7}}};
        // The first occurrence in the value's form counts.
        QTest::newRow("first occurrence with digits")
            << StatisticsCase{.line = u"$a:debug: lost=x lost=5 lost=6"_qs,
                              .alias = u"$a"_qs,
                              .values = {{Field::Lost, 5}}};
        // Reading stops at the first character that is not a digit, and the 12 before it counts.
        QTest::newRow("digits end the value") << StatisticsCase{
            .line = u"$a:debug: lost=12abc"_qs, .alias = u"$a"_qs, .values = {{Field::Lost, 12}}};
        // The value has more digits than the 19 of the largest qint64, yet it is only 42: overflow
        // must be judged by the number, not by its length.
        QTest::newRow("leading zeros")
            << StatisticsCase{.line = u"$a:debug: lost=0000000000000000000000042"_qs,
                              .alias = u"$a"_qs,
                              .values = {{Field::Lost, 42}}};
        // No digit follows "lost=", so the key counts as not found. Nothing is reported, unlike
        // for latency_offset with two minuses.
        QTest::newRow("minus on a digits key")
            << StatisticsCase{.line = u"$a:debug: lost=-5"_qs, .alias = u"$a"_qs};
        QTest::newRow("strength needs its minus")
            << StatisticsCase{.line = u"$a:debug: strength=61"_qs, .alias = u"$a"_qs};
        // A second minus makes strength absent without a report, whereas latency_offset is
        // rejected for the same text. The keys after it are still read.
        QTest::newRow("strength with two minuses")
            << StatisticsCase{.line = u"$a:debug: strength=--61 wlan=1"_qs,
                              .alias = u"$a"_qs,
                              .values = {{Field::Wlan, 1}}};
        // Both ends of the qint64 range are still valid; the next row goes one step beyond each.
        QTest::newRow("largest and smallest numbers") << StatisticsCase{
            .line = u"$a:debug: lost=9223372036854775807 latency_offset=-9223372036854775808"_qs,
            .alias = u"$a"_qs,
            .values = {{Field::Lost, std::numeric_limits<qint64>::max()},
                       {Field::LatencyOffset, std::numeric_limits<qint64>::min()}}};
        // A number beyond 64 bits is left out, and the rest of the line still counts.
        QTest::newRow("beyond 64 bits") << StatisticsCase{
            .line = u"$a:debug: lost=9223372036854775808 latency_offset=-9223372036854775809 "
                    u"inserts=99999999999999999999999 state=5"_qs,
            .alias = u"$a"_qs,
            .values = {{Field::State, 5}},
            .rejected = {{Field::Inserts, Reason::BeyondInt64},
                         {Field::Lost, Reason::BeyondInt64},
                         {Field::LatencyOffset, Reason::BeyondInt64}}};
        // The malformed offset is named with its reason, and latency behind it is still read.
        QTest::newRow("offset with two minuses")
            << StatisticsCase{.line = u"$a:debug: latency_offset=--12 latency=300"_qs,
                              .alias = u"$a"_qs,
                              .values = {{Field::Latency, 300}},
                              .rejected = {{Field::LatencyOffset, Reason::MoreThanOneMinus}}};
        // Leading colons are skipped, and the alias then runs to the next colon.
        QTest::newRow("key after leading colons") << StatisticsCase{
            .line = u"::$a:debug: lost=1"_qs, .alias = u"$a"_qs, .values = {{Field::Lost, 1}}};
        // The alias is not trimmed: " $a" keeps its blank and so differs from "$a".
        QTest::newRow("blank before the alias") << StatisticsCase{
            .line = u" $a:debug: lost=1"_qs, .alias = u" $a"_qs, .values = {{Field::Lost, 1}}};
        // With no text between the colons the alias is empty, and there are neither values nor
        // rejections.
        QTest::newRow("nothing but colons") << StatisticsCase{.line = u":::"_qs};
    }
    void statistics() {
        QFETCH(StatisticsCase, row);
        const DebugLineParser::Statistics s = DebugLineParser::statistics(row.line);
        QCOMPARE(s.alias.toString(), row.alias);
        // Goes through all fields rather than just the row's, so a value that turns up under an
        // unexpected key fails too. `expected` stays empty for a field the row does not name.
        for (int f = 0; f < DebugLineParser::fieldCount; ++f) {
            std::optional<qint64> expected;
            for (const auto& [field, value] : std::as_const(row.values)) {
                if (field == Field(f)) {
                    expected = value;
                }
            }
            // Compares the optionals themselves, which tells an absent field from one that was
            // read as 0. The message gives the key word of the field that differs.
            QVERIFY2(s.values[size_t(f)] == expected,
                     qPrintable(DebugLineParser::keyWord(Field(f)).toString()));
        }
        QList<QPair<Field, Reason>> rejected;
        for (const DebugLineParser::Rejected& r : s.rejected) {
            rejected.append({r.field, r.reason});
        }
        // The order counts. In the row "beyond 64 bits" the line has lost, latency_offset,
        // inserts, but the report is expected as Inserts, Lost, LatencyOffset.
        QCOMPARE(rejected, row.rejected);
    }

    // A line sets the fields it carries and leaves the others as they were.
    void applyKeepsAbsentFields() {
        Room room;
        room.alias = u"$hall"_qs;
        // Values other than zero in fields that the line below does not carry: if apply() reset
        // absent fields to 0, the comparison at the end would show it.
        room.lost = 7;
        room.inserts = 3;
        room.multicast = 2;
        const Room before = room;
        const DebugLineParser::Statistics line = DebugLineParser::statistics(
            u"$hall:debug:audio: latency=300 latency_offset=-12 state=5 wlan=1 strength=-61"_qs);
        // The result says whether the room changed; here it must be true, and for the repeated
        // line at the end false.
        QVERIFY(DebugLineParser::apply(line, room));
        QCOMPARE(room.latency, 300);
        QCOMPARE(room.latencyOffset, -12);
        QCOMPARE(room.state, 5);
        QCOMPARE(room.wlan, 1);
        QCOMPARE(room.strength, -61);
        // A copy gets its five updated fields set back to the earlier values and must then equal
        // the room from before. This catches a change to any other field that Room's comparison
        // covers. A key added to the line above needs its field set back here as well.
        Room rest = room;
        rest.latency = before.latency;
        rest.latencyOffset = before.latencyOffset;
        rest.state = before.state;
        rest.wlan = before.wlan;
        rest.strength = before.strength;
        QVERIFY(rest == before);
        // The same line again changes nothing.
        QVERIFY(!DebugLineParser::apply(line, room));
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc file included after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDebugLineParser)
#include "tst_debuglineparser.moc"
