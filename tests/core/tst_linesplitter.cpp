/*
 * Checks that LineSplitter rebuilds lines from chunks cut at arbitrary places, and that a line
 * over the limit is dropped and yields one marker instead of filling the buffer. Each chunk is fed
 * once and next() is then called until it returns nothing; what remains is an unfinished tail,
 * kept for the next chunk. The splitter therefore carries state from one chunk to the next, which
 * reset() clears.
 */
#include <core/linesplitter.h>

#include <QTest>

// Lines come out as text; a dropped over-long line as this marker.
static const QByteArray kTooLong = "<too long>";

class TestLineSplitter : public QObject {
    Q_OBJECT

private slots:
    void splitsAtLineFeeds_data();
    void splitsAtLineFeeds();
    void tailWaitsForTheNextChunk();
    void overLongLineIsNotBuffered();
    void resetForgetsTheTail();

private:
    static QList<QByteArray> drain(LineSplitter& splitter, const QByteArray& chunk) {
        QList<QByteArray> out;
        splitter.feed(chunk);
        while (const auto piece = splitter.next()) {
            // The bytes are copied because a piece is only a view, and the next call to next() may
            // invalidate it.
            out << (piece->kind == LineSplitter::Piece::Kind::TooLong ? kTooLong
                                                                      : piece->bytes.toByteArray());
        }
        return out;
    }
};

void TestLineSplitter::splitsAtLineFeeds_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");
    // Zero also after a dropped line, since its bytes must not be kept.
    QTest::addColumn<qsizetype>("buffered"); // bytes waiting at the end

    using L = QList<QByteArray>;
    QTest::newRow("two lines and the start of a third")
        << L{"ab\ncd\nef"} << L{"ab", "cd"} << qsizetype(2);
    QTest::newRow("the third completed by the next chunk")
        << L{"ab\ncd\nef", "gh\n"} << L{"ab", "cd", "efgh"} << qsizetype(0);
    QTest::newRow("one line over three chunks") << L{"a", "b", "c\n"} << L{"abc"} << qsizetype(0);
    QTest::newRow("chunk ending with a line feed") << L{"ab\n"} << L{"ab"} << qsizetype(0);
    QTest::newRow("empty lines are lines") << L{"\n\na\n"} << L{"", "", "a"} << qsizetype(0);
    QTest::newRow("carriage return is an ordinary byte")
        << L{"a\rb\r\n"} << L{"a\rb\r"} << qsizetype(0);
    // The two bytes of one character arrive in different chunks; the splitter works on bytes and
    // must join them unchanged.
    QTest::newRow("split inside a multi-byte character")
        << L{"Z\xC3", "\xBCrich\n"} << L{"Z\xC3\xBCrich"} << qsizetype(0);
    QTest::newRow("line of exactly the limit") << L{"12345678\n"} << L{"12345678"} << qsizetype(0);
    QTest::newRow("limit reached over two chunks")
        << L{"1234", "5678\n"} << L{"12345678"} << qsizetype(0);
    // Nine bytes against a limit of 8. The line feed does not count, so the row with 12345678
    // still passes as a line.
    QTest::newRow("one byte over the limit in one chunk")
        << L{"123456789\nok\n"} << L{kTooLong, "ok"} << qsizetype(0);
    QTest::newRow("one byte over the limit over two chunks")
        << L{"12345", "6789\nok\n"} << L{kTooLong, "ok"} << qsizetype(0);
    // The first chunk alone has 9 bytes and brings the marker at once. "abc" and "def" belong to
    // the same line and vanish without a second marker; after the line feed, "ok" is read
    // normally.
    QTest::newRow("over the limit before its end arrives, then resynchronised")
        << L{"123456789", "abc", "def\nok\n"} << L{kTooLong, "ok"} << qsizetype(0);
    QTest::newRow("next line after a dropped one may be partial")
        << L{"123456789\no", "k\n"} << L{kTooLong, "ok"} << qsizetype(0);
}

void TestLineSplitter::splitsAtLineFeeds() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(qsizetype, buffered);

    // The limit of 8 is what the rows are built around. One splitter takes all chunks of a row, so
    // tails and skipping carry over between them.
    LineSplitter splitter(8);
    QList<QByteArray> out;
    for (const QByteArray& chunk : chunks) {
        out += drain(splitter, chunk);
    }
    QCOMPARE(out, lines);
    QCOMPARE(splitter.bufferedBytes(), buffered);
}

void TestLineSplitter::tailWaitsForTheNextChunk() {
    // A line handed out of the buffer stays readable until the next call, and the buffer is
    // empty for the line after it.
    LineSplitter splitter(64);
    QCOMPARE(drain(splitter, "first par"), QList<QByteArray>{});
    splitter.feed("t\nsecond\n");
    const auto first = splitter.next();
    QVERIFY(first);
    // Read before next() is called again, because the view is good only until then.
    QCOMPARE(first->bytes, QByteArrayView("first part"));
    const auto second = splitter.next();
    QVERIFY(second);
    QCOMPARE(second->bytes, QByteArrayView("second"));
    QVERIFY(!splitter.next());
    QCOMPARE(splitter.bufferedBytes(), 0);
}

void TestLineSplitter::overLongLineIsNotBuffered() {
    LineSplitter splitter(8);
    QCOMPARE(drain(splitter, "12345678"), QList<QByteArray>{});
    // Eight bytes without a line feed may still become a valid line, so they are kept. The ninth
    // byte settles it.
    QCOMPARE(splitter.bufferedBytes(), 8);
    QCOMPARE(drain(splitter, "9"), QList<QByteArray>{kTooLong});
    // 100,000 more bytes of the same line: none may be buffered, and none may bring another
    // marker.
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(drain(splitter, QByteArray(1000, 'x')), QList<QByteArray>{});
        QCOMPARE(splitter.bufferedBytes(), 0);
        QVERIFY(splitter.isSkippingLongLine());
    }
    // The "x" and its line feed end the dropped line without output; "next" is the first line
    // after it.
    QCOMPARE(drain(splitter, "x\nnext\n"), QList<QByteArray>{"next"});
    QVERIFY(!splitter.isSkippingLongLine());
}

void TestLineSplitter::resetForgetsTheTail() {
    LineSplitter splitter(8);
    drain(splitter, "half");
    // Without the reset, the next line would come out as "halfnew".
    splitter.reset();
    QCOMPARE(drain(splitter, "new\n"), QList<QByteArray>{"new"});

    drain(splitter, "123456789"); // skipping an over-long line
    // The reset must end the skipping too, otherwise "new" would be swallowed as the rest of the
    // dropped line.
    splitter.reset();
    QCOMPARE(drain(splitter, "new\n"), QList<QByteArray>{"new"});
}

QTEST_GUILESS_MAIN(TestLineSplitter)
#include "tst_linesplitter.moc"
