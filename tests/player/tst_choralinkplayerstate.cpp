// The player bar's decisions without a window: the power symbol by the room's icon, the power
// command, the power-off menu's flag, the favourites glyph and a dropped entry.
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <player/choralinkplayerstate.h>

#include <QSignalSpy>
#include <QTest>

namespace {

ChoralinkItemPtr room(const QString& icon) {
    auto item = makeChoralinkItem();
    item->setAction(QStringLiteral("menu:room:#R0001:room"));
    item->setIconAction(QStringLiteral("menu:room:#R0001:power"));
    item->setState(QStringLiteral("1"));
    item->setIcon(icon);
    item->setCaption(QStringLiteral("Kitchen\\alarm"));
    return item;
}

struct SymbolRow {
    QString icon;
    bool square = false;
    bool lit = false;
    bool glow = false;
    QString name;
};

} // namespace

Q_DECLARE_METATYPE(SymbolRow)

class TestChoralinkPlayerState : public QObject {
    Q_OBJECT

    ChoralinkLocalizations texts{ChoralinkLocalizations::englishLocale()};
    ChoralinkAppModel model;
    ChoralinkPlayerState bar{model, texts};
    QStringList tapped;

private slots:
    void initTestCase() {
        QObject::connect(&bar, &ChoralinkPlayerState::actionTapped,
                         [this](const QString& action) { tapped << action; });
    }
    void init() {
        tapped.clear();
        model.publishWindow(QStringLiteral("1"), {room(QStringLiteral("icons/power_gray.png"))});
    }

    // The first of green, blue, gray found in the icon decides.
    void powerSymbol_data() {
        QTest::addColumn<SymbolRow>("row");
        QTest::newRow("green: glowing round")
            << SymbolRow{"icons/power_green.png", false, true, true, "Power Kitchen on"};
        QTest::newRow("blue: faint square")
            << SymbolRow{"icons/power_blue.png", true, false, false, "Power Kitchen off"};
        QTest::newRow("gray: lit square")
            << SymbolRow{"icons/power_gray.png", true, true, false, "Power Kitchen on"};
        QTest::newRow("none of them: faint round")
            << SymbolRow{"icons/power_off.png", false, false, false, "Power Kitchen off"};
        QTest::newRow("no icon: faint round")
            << SymbolRow{"", false, false, false, "Power Kitchen off"};
        QTest::newRow("blue and green: green wins")
            << SymbolRow{"power_blue+power_green", false, true, true, "Power Kitchen on"};
        QTest::newRow("gray and blue: blue wins")
            << SymbolRow{"power_gray+power_blue", true, false, false, "Power Kitchen on"};
    }
    void powerSymbol() {
        QFETCH(SymbolRow, row);
        model.publishWindow(QStringLiteral("1"), {room(row.icon)});
        QCOMPARE(bar.powerSquare(), row.square);
        QCOMPARE(bar.powerLit(), row.lit);
        QCOMPARE(bar.powerGlow(), row.glow);
        QCOMPARE(bar.powerName(), row.name);
    }

    // A tap sends the room's power command; the menu's flag lives exactly while it is open,
    // whatever closed it.
    void powerButtonAndMenuFlag() {
        bar.powerTap();
        QCOMPARE(tapped, QStringList{QStringLiteral("menu:room:#R0001:power")});
        for (int choice : {ChoralinkPlayerState::NoChoice, ChoralinkPlayerState::UserOff,
                           ChoralinkPlayerState::SystemOff}) {
            bar.openPowerOffMenu();
            QVERIFY(bar.powerOffMenuOpen());
            bar.closePowerOffMenu(choice);
            QVERIFY(!bar.powerOffMenuOpen());
        }
        QCOMPARE(bar.userOffText(), QStringLiteral("User off"));
        ChoralinkLocalizations german(ChoralinkLocalizations::germanLocale());
        ChoralinkPlayerState germanBar(model, german);
        QCOMPARE(germanBar.systemOffText(), QStringLiteral("System aus"));
    }

    // A press on the power button while the menu is open only closes the menu: neither the
    // tap nor the hold it turns into sends or opens anything; the next press is a press again.
    void pressWithTheMenuOpenOnlyClosesIt() {
        QSignalSpy dismissed(&bar, &ChoralinkPlayerState::powerOffMenuDismissed);
        bar.openPowerOffMenu();
        bar.powerPressed();
        QCOMPARE(dismissed.count(), 1);
        bar.closePowerOffMenu(ChoralinkPlayerState::NoChoice);
        bar.powerTap();
        QVERIFY(tapped.isEmpty());

        bar.openPowerOffMenu();
        bar.powerPressed();
        bar.closePowerOffMenu(ChoralinkPlayerState::NoChoice);
        QVERIFY(!bar.powerHeld());

        bar.powerPressed();
        QCOMPARE(dismissed.count(), 2);
        QVERIFY(bar.powerHeld());
        bar.powerPressed();
        bar.powerTap();
        QCOMPARE(tapped, QStringList{QStringLiteral("menu:room:#R0001:power")});
    }

    // A dropped entry is played, an entry without a command too (an empty text goes).
    void droppedEntryIsPlayed() {
        bar.entryDropped(QStringLiteral("#U1:stream:radio/1"), QStringLiteral("Radio One"));
        bar.entryDropped(QString(), QStringLiteral("Nothing"));
        QCOMPARE(tapped, (QStringList{QStringLiteral("#U1:stream:radio/1"), QString()}));
    }

    // The favourites glyph: shown favourites only at their top with the player collapsed.
    void favoritesGlyph() {
        bar.setFavoritesTop(true);
        bar.setExpanded(false);
        QCOMPARE(bar.favoritesGlyph(), QString(QChar(0xE800)));
        bar.setExpanded(true);
        QCOMPARE(bar.favoritesGlyph(), QString(QChar(0xE820)));
        bar.setExpanded(false);
        bar.setFavoritesTop(false);
        QCOMPARE(bar.favoritesGlyph(), QString(QChar(0xE820)));
    }

    // The player's views live exactly as long as the session: a lost link closes the
    // power-off menu, so that back is not left to a menu nobody sees.
    void sessionResetClosesTheMenu() {
        bar.openPowerOffMenu();
        bar.togglePlaylist();
        bar.resetSession();
        QVERIFY(!bar.powerOffMenuOpen());
        bar.togglePlaylist();
        QVERIFY(!bar.playlistExpanded());
    }
};

QTEST_GUILESS_MAIN(TestChoralinkPlayerState)
#include "tst_choralinkplayerstate.moc"
