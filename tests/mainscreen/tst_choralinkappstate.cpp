/*
 * Drives the root application state through its public calls and compares the signals it emits,
 * the lines it logs and the values it then reports. Every state is built on a preference file in a
 * fresh temporary directory, so nothing stored by one row reaches the next. Functions ending in
 * _data supply rows for the test of the same name. The last test adds the main screen: a settings
 * window given to that screen's model has to come back as a rebuild request from the root state.
 */
#include "../common/consolelog.h"
#include <core/choralinkpreferences.h>
#include <mainscreen/choralinkappstate.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps data columns as metatypes, and std::optional<QString> is not one until it is
// declared here.
Q_DECLARE_METATYPE(std::optional<QString>)

// The root application's theme and language, and how the main screen follows the language.
class TestChoralinkAppState : public QObject {
    Q_OBJECT

private slots:
    void storedThemeAlwaysGivesDark_data();
    void storedThemeAlwaysGivesDark();
    void themeCallbackLogsAndSetsTheBarAgain();
    void languageSwitches_data();
    void languageSwitches();
    void updateCallbackRebuilds();
    void mainScreenFollowsTheServersLanguage_data();
    void mainScreenFollowsTheServersLanguage();
};

namespace {
const char* const app = "choralink.app";
}

void TestChoralinkAppState::storedThemeAlwaysGivesDark_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    // An empty optional means nothing is written, so the state starts without a preference file.
    // The "empty" row differs: there a theme is stored, as an empty string.
    QTest::newRow("nothing stored") << std::optional<QString>();
    QTest::newRow("Dark") << std::optional<QString>(u"Dark"_qs);
    QTest::newRow("Blue") << std::optional<QString>(u"Blue"_qs);
    QTest::newRow("empty") << std::optional<QString>(QString());
}

void TestChoralinkAppState::storedThemeAlwaysGivesDark() {
    QFETCH(std::optional<QString>, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    if (stored) {
        // The temporary preferences object is destroyed at the end of this statement, before the
        // state opens the same path.
        ChoralinkPreferences(path).setTheme(*stored);
    }
    ChoralinkAppState state(path);
    QCOMPARE(state.theme(), ChoralinkAppTheme::Dark);
    QCOMPARE(state.themeName(), u"Dark"_qs);
    QCOMPARE(state.locale(), ChoralinkLocalizations::englishLocale());
    // The system bar gets its colour once the state is loaded.
    QSignalSpy bar(&state, &ChoralinkAppState::navigationBarColorRequested);
    // The spy is attached after construction and wait() needs a new emission, so the request has
    // to come from the event loop and not from the constructor.
    QVERIFY(bar.wait());
    QCOMPARE(bar.at(0).at(0).value<quint32>(), 0xFF212121u);
    QCOMPARE(bar.at(0).at(1).value<quint32>(), 0xFF000000u);
}

void TestChoralinkAppState::themeCallbackLogsAndSetsTheBarAgain() {
    QTemporaryDir dir;
    ChoralinkAppState state(dir.filePath(u"prefs.ini"_qs));
    QSignalSpy bar(&state, &ChoralinkAppState::navigationBarColorRequested);
    QVERIFY(bar.wait()); // the one of the start
    ConsoleLog log;
    QSignalSpy themes(&state, &ChoralinkAppState::themeChanged);
    state.setTheme(ChoralinkAppTheme::Dark);
    QCOMPARE(themes.count(), 1); // redrawn, although it is the theme already shown
    QCOMPARE(log.lines(app), QStringList{u"set theme: ChoralinkAppTheme.DARK"_qs});
    // Still the request of the start: themeChanged comes within setTheme(), while the bar's
    // request follows through the event loop and needs the second wait.
    QCOMPARE(bar.count(), 1);
    QVERIFY(bar.wait());
    QCOMPARE(bar.count(), 2);
}

void TestChoralinkAppState::languageSwitches_data() {
    QTest::addColumn<QList<QLocale>>("asked");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QLocale>("final");

    const QLocale en = ChoralinkLocalizations::englishLocale();
    const QLocale de = ChoralinkLocalizations::germanLocale();
    QTest::newRow("to German") << QList<QLocale>{de} << QStringList{u"set locale: de_DE"_qs} << de;
    QTest::newRow("German and back")
        << QList<QLocale>{de, en} << QStringList{u"set locale: de_DE"_qs, u"set locale: en_US"_qs}
        << en;
    // Asking for the language already in use neither logs nor signals, hence the empty list.
    QTest::newRow("English while English") << QList<QLocale>{en} << QStringList{} << en;
    QTest::newRow("German twice") << QList<QLocale>{de, de} << QStringList{u"set locale: de_DE"_qs}
                                  << de;
    // From en_US to es_US the territory stays the same and the language alone differs; the row
    // expects no change, no line and no signal.
    QTest::newRow("only the language differs")
        << QList<QLocale>{QLocale(QLocale::Spanish, QLocale::UnitedStates)} << QStringList{} << en;
}

void TestChoralinkAppState::languageSwitches() {
    QFETCH(QList<QLocale>, asked);
    QFETCH(QStringList, lines);
    QFETCH(QLocale, final);
    QTemporaryDir dir;
    ChoralinkAppState state(dir.filePath(u"prefs.ini"_qs));
    ConsoleLog log;
    QSignalSpy changes(&state, &ChoralinkAppState::localeChanged);
    for (const QLocale& locale : asked) {
        state.setLocale(locale);
    }
    QCOMPARE(log.lines(app), lines);
    // The list of lines also gives the number of signals: "German twice" asks two times but
    // expects one line and one localeChanged.
    QCOMPARE(changes.count(), lines.size());
    QCOMPARE(state.locale(), final);
}

void TestChoralinkAppState::updateCallbackRebuilds() {
    QTemporaryDir dir;
    ChoralinkAppState state(dir.filePath(u"prefs.ini"_qs));
    ConsoleLog log;
    QSignalSpy rebuilds(&state, &ChoralinkAppState::rebuildRequested);
    state.update();
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(log.lines(app), QStringList{u"update callback"_qs});
}

void TestChoralinkAppState::mainScreenFollowsTheServersLanguage_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("favorites");
    // The number is an index into the choice list: in "de_DE;en_US;" 0 picks de_DE and 1 picks
    // en_US. The English row starts in English and still expects one rebuild.
    QTest::newRow("German") << u"de_DE;en_US;"_qs << 0 << u"Meine Favoriten"_qs;
    QTest::newRow("English") << u"de_DE;en_US;"_qs << 1 << u"My Favorites"_qs;
}

void TestChoralinkAppState::mainScreenFollowsTheServersLanguage() {
    QFETCH(QString, choice);
    QFETCH(int, selected);
    QFETCH(QString, favorites);
    QTemporaryDir dir;
    ChoralinkAppState state(dir.filePath(u"prefs.ini"_qs));
    MainWidgetState::Options options;
    options.preferencesPath = dir.filePath(u"prefs.ini"_qs);
    // Declared after the state, so the main screen is destroyed before the state that created it.
    const std::unique_ptr<MainWidgetState> mainWidget = state.createMainWidget(options);
    QSignalSpy rebuilds(&state, &ChoralinkAppState::rebuildRequested);

    ChoralinkItemPtr language = makeChoralinkItem();
    language->itemType = int(ChoralinkItemType::Choice);
    language->setAction(u"srv:setting:locale:"_qs);
    language->setChoice(choice);
    language->selected = selected;
    // The settings window as the parser hands it over.
    mainWidget->model()->onListChanged(u"8"_qs, {language});

    QCOMPARE(mainWidget->translate(u"My Favorites"), favorites);
    QCOMPARE(rebuilds.count(), 1);
    // value(0) on an empty list gives a default pointer, so a window that was not stored fails the
    // comparison instead of reading past the end.
    QCOMPARE(mainWidget->model()->window(u"8"_qs).value(0), language);
}

// Runs on a QCoreApplication: the event loop that wait() depends on is there, and no display is
// needed.
QTEST_GUILESS_MAIN(TestChoralinkAppState)
#include "tst_choralinkappstate.moc"
