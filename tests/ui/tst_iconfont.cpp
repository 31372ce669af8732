// Checks the client's bundled assets: the icon font and the brand image.

#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

namespace {

constexpr char32_t firstIcon = 0xE800;
constexpr char32_t lastIcon = 0xE822;
constexpr qreal em = 100.0; // pixel size used for the raw font

QString assetPath(const char* relative) {
    return QStringLiteral(CHORALINK_ASSETS_DIR "/") + QLatin1String(relative);
}

QString iconText(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

class TestIconFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphIsDrawnOnTheEmSquare_data();
    void glyphIsDrawnOnTheEmSquare();
    void glyphsAreDistinct();
    void nothingBeyondTheRange();
    void brandImage();

private:
    QRawFont m_font;
};

void TestIconFont::initTestCase() {
    const int id = QFontDatabase::addApplicationFont(assetPath("fonts/ChoralinkIcons.ttf"));
    QVERIFY2(id >= 0, "the icon font file does not load");
    QCOMPARE(QFontDatabase::applicationFontFamilies(id),
             QStringList{QStringLiteral("ChoralinkIcons")});

    // Resolve through the family name, as the views do, so that a fallback font would show up here.
    QFont font(QStringLiteral("ChoralinkIcons"));
    font.setPixelSize(int(em));
    m_font = QRawFont::fromFont(font);
    QVERIFY(m_font.isValid());
    QCOMPARE(m_font.familyName(), QStringLiteral("ChoralinkIcons"));
}

void TestIconFont::glyphIsDrawnOnTheEmSquare_data() {
    QTest::addColumn<uint>("codePoint");
    for (char32_t cp = firstIcon; cp <= lastIcon; ++cp)
        QTest::addRow("U+%X", uint(cp)) << uint(cp);
}

void TestIconFont::glyphIsDrawnOnTheEmSquare() {
    QFETCH(uint, codePoint);
    QVERIFY(m_font.supportsCharacter(char32_t(codePoint)));

    const QList<quint32> glyphs = m_font.glyphIndexesForString(iconText(codePoint));
    QCOMPARE(glyphs.size(), 1);
    QVERIFY(glyphs.first() != 0); // 0 is .notdef

    // One em wide, so icons line up like fixed-size boxes.
    // (FreeType hands out 26.6 fixed-point advances, hence the tolerance.)
    const qreal advance = m_font.advancesForGlyphIndexes(glyphs).first().x();
    QVERIFY2(qAbs(advance - em) < 0.5, qPrintable(QString::number(advance)));

    // The drawing fills a good part of the em square and stays inside it
    // (x from 0 to em, y from -ascent to descent around the baseline).
    const QRectF box = m_font.pathForGlyph(glyphs.first()).boundingRect();
    QVERIFY2(box.width() >= 0.3 * em && box.height() >= 0.3 * em,
             qPrintable(QStringLiteral("too small: %1x%2").arg(box.width()).arg(box.height())));
    const QRectF emSquare(0, -m_font.ascent(), em, m_font.ascent() + m_font.descent());
    QVERIFY(qAbs(emSquare.height() - em) < 0.5);
    QVERIFY2(emSquare.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box),
             qPrintable(QStringLiteral("outside the em square: %1,%2 %3x%4")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())));
}

void TestIconFont::glyphsAreDistinct() {
    QList<QPainterPath> paths;
    for (char32_t cp = firstIcon; cp <= lastIcon; ++cp)
        paths.append(m_font.pathForGlyph(m_font.glyphIndexesForString(iconText(cp)).first()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        for (qsizetype j = i + 1; j < paths.size(); ++j)
            QVERIFY2(paths[i] != paths[j],
                     qPrintable(QStringLiteral("U+%1 and U+%2 share one drawing")
                                    .arg(uint(firstIcon + i), 0, 16)
                                    .arg(uint(firstIcon + j), 0, 16)));
}

void TestIconFont::nothingBeyondTheRange() {
    QVERIFY(!m_font.supportsCharacter(firstIcon - 1));
    QVERIFY(!m_font.supportsCharacter(lastIcon + 1));
}

void TestIconFont::brandImage() {
    const QImage image(assetPath("TavikLumenoLogoNew.png"));
    QVERIFY(!image.isNull());
    // A wide word mark with enough resolution to be shown 30 px high.
    QVERIFY(image.height() >= 60 && image.height() <= 400);
    QVERIFY(image.width() >= 3 * image.height() && image.width() <= 10 * image.height());
    QVERIFY(image.hasAlphaChannel());

    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(argb.pixel(0, 0)), 0); // transparent background

    // It is shown on black: a good share of the pixels must be opaque and light.
    qsizetype light = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) > 200 && qGray(p) > 160)
                ++light;
        }
    QVERIFY2(light * 20 >= qsizetype(argb.width()) * argb.height(),
             qPrintable(QStringLiteral("only %1 light pixels").arg(light)));
}

QTEST_MAIN(TestIconFont)
#include "tst_iconfont.moc"
