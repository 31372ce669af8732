// The QML theme against the C++ side of the same colours: the brand colours the preferences'
// theme defines and the palette the controls' style draws with. A view drawn by QML and a
// control drawn by the style must agree, so a colour changed on one side only fails here. And the
// theme the views read (built from Theme.qml into C++) against Theme.qml itself as QML computes
// it: every token, with its value.
#include <core/choralinkapptheme.h>
#include <ui/choralinkpalette.h>

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Choralink_UiPlugin)

class TestTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void colourAgreesWithTheCSide_data();
    void colourAgreesWithTheCSide();
    void everyTokenAsTheQmlFileComputesIt();

private:
    QColor themeColour(const char* name) const;

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_holder;
    QObject* m_theme = nullptr;
};

void TestTheme::initTestCase() {
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&m_engine);
    component.setData("import QtQml\nimport Choralink.Ui\n"
                      "QtObject { readonly property QtObject theme: Theme }\n",
                      QUrl(QStringLiteral("qrc:/tst_theme.qml")));
    m_holder.reset(component.create());
    QVERIFY2(m_holder != nullptr, qPrintable(component.errorString()));
    m_theme = m_holder->property("theme").value<QObject*>();
    QVERIFY(m_theme != nullptr);
}

QColor TestTheme::themeColour(const char* name) const {
    const QVariant value = m_theme->property(name);
    return value.isValid() ? value.value<QColor>() : QColor();
}

void TestTheme::colourAgreesWithTheCSide_data() {
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QColor>("expected");

    using namespace ChoralinkThemeColors;
    QTest::newRow("primary") << QByteArray("primary") << QColor::fromRgba(primaryBlue);
    QTest::newRow("dark primary") << QByteArray("primaryDark") << QColor::fromRgba(primaryDarkBlue);
    QTest::newRow("light primary")
        << QByteArray("primaryLight") << QColor::fromRgba(primaryLightBlue);
    QTest::newRow("page background")
        << QByteArray("background") << QColor::fromRgba(scaffoldBackground);

    const QPalette palette = choralinkPalette();
    QTest::newRow("surface: the palette's window")
        << QByteArray("surface") << palette.color(QPalette::Window);
    QTest::newRow("text: the palette's text")
        << QByteArray("text") << palette.color(QPalette::Text);
    QTest::newRow("dim text: the palette's placeholder text")
        << QByteArray("dimText") << palette.color(QPalette::PlaceholderText);
    QTest::newRow("primary: the palette's highlight")
        << QByteArray("primary") << palette.color(QPalette::Highlight);
}

void TestTheme::colourAgreesWithTheCSide() {
    QFETCH(QByteArray, token);
    QFETCH(QColor, expected);
    const QColor actual = themeColour(token.constData());
    QVERIFY2(actual.isValid(), token.constData());
    // Compared as the 8-bit colour that reaches the screen, written as #AARRGGBB.
    QCOMPARE(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb));
}

void TestTheme::everyTokenAsTheQmlFileComputesIt() {
    QFile file(QFINDTESTDATA("../../src/ui/Theme.qml"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // The file made as a plain object, beside the singleton that the build made of it.
    QByteArray source = file.readAll();
    source.replace("pragma Singleton", "");
    QQmlComponent component(&m_engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/tst_theme_written.qml")));
    const std::unique_ptr<QObject> written(component.create());
    QVERIFY2(written != nullptr, qPrintable(component.errorString()));

    const QMetaObject* writtenTokens = written->metaObject();
    const QMetaObject* builtTokens = m_theme->metaObject();
    QCOMPARE(builtTokens->propertyCount() - builtTokens->propertyOffset(),
             writtenTokens->propertyCount() - writtenTokens->propertyOffset());
    for (int i = writtenTokens->propertyOffset(); i < writtenTokens->propertyCount(); ++i) {
        const QMetaProperty token = writtenTokens->property(i);
        const QVariant expected = token.read(written.get());
        const QVariant built = m_theme->property(token.name());
        QVERIFY2(built.isValid(), token.name());
        QVERIFY2(built == expected, qPrintable(QStringLiteral("%1: built %2, written %3")
                                                   .arg(QLatin1String(token.name()),
                                                        built.toString(), expected.toString())));
    }
    // The text styles as the views use them: sizes and weights, not only equal objects.
    const QFont largeBold = m_theme->property("largeBold").value<QFont>();
    QVERIFY(largeBold.bold());
    QCOMPARE(largeBold.pixelSize(), m_theme->property("fontLarge").toInt());
    QVERIFY(!m_theme->property("entry").value<QFont>().bold());
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
