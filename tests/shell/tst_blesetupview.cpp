#include "../ble/blesetupfixture.h"
#include "../common/consolelog.h"
#include "clientview.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>

// The speaker setup screen in the real window, offscreen, against the simulated speaker: opened
// from the start screen's setup button and from the drawer's tools, walked through by its cards,
// the passphrase field with its eye, OK, Cancel and Enter, and closed by its back arrow, by
// Escape and by its own finish. Each press is checked on screen or in what the speaker read.

namespace {

// One press of the walk and what it must lead to.
struct Press {
    const char* item;              // objectName of what is pressed (or typed into)
    QString type;                  // typed into the field first, as it stands
    Qt::Key key = Qt::Key_unknown; // a key instead of a click
    QString status;                // the status line afterwards
    QStringList commands;          // what the speaker read because of it
    bool popup = false;            // the entry popup is shown afterwards
    int echoMode = -1;             // the field's echo mode afterwards (0 normal, 2 password)
};

const QString kPassphrase = QStringLiteral("choralink-demo");

} // namespace

class TestBleSetupView : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedBleBackend> m_backend;

    ClientViewSetup setup() {
        m_backend = std::make_unique<SimulatedBleBackend>();
        ClientViewSetup s{
            .sim = SimConfig::forTests(), .serverReachable = false, .bleSupported = true};
        s.speakerSetup.backend = m_backend.get();
        s.speakerSetup.timings = BleSetupFixture::fastTimings();
        // Long enough to see the joined state on screen before it closes.
        s.speakerSetup.timings.closeDelay = std::chrono::milliseconds(600);
        return s;
    }

    // Clicks the card of this name that is on screen, once there is one.
    static bool clickCard(ClientView& view, const char* name) {
        QList<QQuickItem*> cards;
        if (!QTest::qWaitFor([&] { return !(cards = view.findVisible(name)).isEmpty(); })) {
            return false;
        }
        view.click(cards.first());
        return true;
    }

    static QString text(QQuickItem* item) {
        return item ? item->property("text").toString() : QString();
    }

    bool openFromSetupButton(ClientView& view) {
        if (!QTest::qWaitFor([&] { return view.shell->splash()->setupButtonVisible(); }, 10000)) {
            return false;
        }
        QQuickItem* button = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (button = view.find("setupRoundButton")) && button->isVisible(); })) {
            return false;
        }
        view.click(button);
        return QTest::qWaitFor([&] { return pageShown(view); });
    }

    static bool pageShown(ClientView& view) {
        QQuickItem* host = view.find("navigationHost");
        QQuickItem* page = view.find("speakerSetupPage");
        return host && page && host->property("currentItem").value<QQuickItem*>() == page &&
               !host->property("busy").toBool();
    }

private slots:
    void walkTheFlow() {
        ClientView view(setup());
        QVERIFY(openFromSetupButton(view));
        const QPointer<QQuickItem> status = view.find("bleStatus");
        QVERIFY(status);
        QCOMPARE(text(status), QStringLiteral("Connect Tavik-Choralink device"));

        const QString networkList = QStringLiteral("Please choose your WiFi-Network");
        const QList<Press> walk{
            {.item = "bleEntry0", .status = "Please choose your Choralink device"},
            {.item = "bleEntry0",
             .status = networkList,
             .commands = {"device-status", "wifi-scan"}},
            // The last card scans again: the same three networks.
            {.item = "bleEntry3", .status = networkList, .commands = {"wifi-scan"}},
            {.item = "bleEntry1", .status = networkList, .popup = true, .echoMode = 2},
            {.item = "blePopupShow",
             .type = "wrong-one",
             .status = networkList,
             .popup = true,
             .echoMode = 0},
            {.item = "blePopupShow", .status = networkList, .popup = true, .echoMode = 2},
            // Enter right after the eye submits: the keyboard stayed in the field.
            {.item = "blePopupField",
             .key = Qt::Key_Return,
             .status = "Wrong password! Please try again..",
             .commands = {"wifi-connect"}},
            {.item = "bleEntry1",
             .status = "Wrong password! Please try again..",
             .popup = true,
             .echoMode = 2},
            {.item = "blePopupCancel", .status = "Wrong password! Please try again.."},
            {.item = "bleEntry1", .status = "Wrong password! Please try again..", .popup = true},
            // The retry starts from an empty field: typed as it stands, only the new
            // passphrase is sent.
            {.item = "blePopupOk",
             .type = kPassphrase,
             .status = "Please choose target applicaion",
             .commands = {"wifi-connect"}},
            {.item = "bleEntry1",
             .status = "Connected to Café Münster",
             .commands = {"start-client"}},
        };
        SimulatedSpeaker& speaker = m_backend->speaker();
        for (const Press& press : walk) {
            const QString step = QString::fromLatin1(press.item) + u' ' + press.status;
            const qsizetype mark = speaker.commandNames().size();
            QList<QQuickItem*> found;
            QTRY_VERIFY2(!(found = view.findVisible(press.item)).isEmpty(), qPrintable(step));
            QQuickItem* item = found.first();
            if (!press.type.isEmpty()) {
                QQuickItem* field = view.find("blePopupField");
                QVERIFY2(field, qPrintable(step));
                field->forceActiveFocus();
                view.type(press.type);
                QCOMPARE(field->property("text").toString(), press.type);
            }
            if (press.key != Qt::Key_unknown) {
                view.key(press.key);
            } else {
                view.click(item);
            }
            QTRY_COMPARE(text(status), press.status);
            QTRY_COMPARE(speaker.commandNames().mid(mark), press.commands);
            QQuickItem* popup = view.find("blePopup");
            QVERIFY(popup);
            QTRY_COMPARE(popup->isVisible(), press.popup);
            if (press.echoMode >= 0) {
                QQuickItem* field = view.find("blePopupField");
                QVERIFY(field);
                QCOMPARE(field->property("echoMode").toInt(), press.echoMode);
            }
        }
        QCOMPARE(speaker.joinedNetwork(), QStringLiteral("Café Münster"));
        // The logo turns while the screen waits to close, then the screen closes with the
        // result and the start screen is back.
        QQuickItem* logo = view.find("bleLogo");
        QVERIFY(logo);
        QObject* logoState = logo->property("logoState").value<QObject*>();
        QVERIFY(logoState);
        QVERIFY(logoState->property("animating").toBool());
        QTRY_COMPARE(logo->opacity(), 1.0);
        QTRY_COMPARE(view.shell->navigation()->depth(), 1);
        QVERIFY(!view.shell->main()->navigation()->bleConnectActive());
        QTRY_VERIFY(view.find("speakerSetupPage") == nullptr);
        QVERIFY(!m_backend->isConnected());
    }

    // The ways out: the back arrow, Escape; the ways in: the setup button, the drawer's tools
    // entry. Each closes with 0, lets the device go and clears what was typed. With the popup
    // open, the first Escape closes only the popup (the device stays, the text too).
    void openAndClose_data() {
        QTest::addColumn<bool>("fromDrawer");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("setup button, back arrow") << false << false;
        QTest::newRow("setup button, Escape") << false << true;
        QTest::newRow("drawer tools, back arrow") << true << false;
    }

    void openAndClose() {
        QFETCH(bool, fromDrawer);
        QFETCH(bool, byEscape);
        ClientView view(setup());
        if (fromDrawer) {
            QTRY_VERIFY_WITH_TIMEOUT(!view.model().connectionErrorString().isEmpty(), 10000);
            view.shell->main()->onDrawerItemTap(QStringLiteral("ble-connect"));
            QTRY_VERIFY(pageShown(view));
        } else {
            QVERIFY(openFromSetupButton(view));
        }
        QVERIFY(view.shell->main()->navigation()->bleConnectActive());
        QVERIFY(clickCard(view, "bleEntry0"));
        QTRY_COMPARE(view.shell->bleSetup()->step(), BleSetupState::Step::DeviceList);
        QVERIFY(clickCard(view, "bleEntry0"));
        QTRY_COMPARE(view.shell->bleSetup()->step(), BleSetupState::Step::NetworkList);
        QVERIFY(m_backend->isConnected());
        QVERIFY(clickCard(view, "bleEntry0"));
        QQuickItem* popup = view.find("blePopup");
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        view.shell->bleSetup()->popupEntry()->setText(QStringLiteral("half-typed"));

        if (byEscape) {
            view.key(Qt::Key_Escape);
            QTRY_VERIFY(!popup->isVisible());
            QVERIFY(pageShown(view));
            QCOMPARE(view.shell->bleSetup()->step(), BleSetupState::Step::NetworkList);
            QVERIFY(m_backend->isConnected());
            QCOMPARE(view.shell->bleSetup()->passphraseEntry().text(),
                     QStringLiteral("half-typed"));
            view.key(Qt::Key_Escape);
        } else {
            // The popup covers the screen: cancelled first, its text stays until the close.
            QQuickItem* cancel = view.find("blePopupCancel");
            QVERIFY(cancel);
            view.click(cancel);
            QTRY_VERIFY(!popup->isVisible());
            QCOMPARE(view.shell->bleSetup()->passphraseEntry().text(),
                     QStringLiteral("half-typed"));
            QQuickItem* back = view.find("bleBackButton");
            QVERIFY(back);
            view.click(back);
        }
        QTRY_COMPARE(view.shell->navigation()->depth(), 1);
        QVERIFY(!view.shell->main()->navigation()->bleConnectActive());
        QVERIFY(!m_backend->isConnected());
        QCOMPARE(view.shell->bleSetup()->step(), BleSetupState::Step::Closed);
        QVERIFY(view.shell->bleSetup()->passphraseEntry().text().isEmpty());
        QTRY_VERIFY(view.find("speakerSetupPage") == nullptr);
    }

    // The cards by keyboard: Tab reaches them from the back arrow, Enter or Space runs one, as a
    // click does: the discover card, then the device card, then a network.
    void cardsByKeyboard_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("Space") << Qt::Key_Space;
    }

    void cardsByKeyboard() {
        QFETCH(Qt::Key, key);
        ClientView view(setup());
        QVERIFY(openFromSetupButton(view));
        BleSetupState* state = view.shell->bleSetup();
        const QList<std::pair<const char*, BleSetupState::Step>> walk{
            {"bleEntry0", BleSetupState::Step::DeviceList},
            {"bleEntry0", BleSetupState::Step::NetworkList},
            {"bleEntry1", BleSetupState::Step::NetworkList},
        };
        for (const auto& [card, next] : walk) {
            QQuickItem* back = view.find("bleBackButton");
            QVERIFY(back);
            back->forceActiveFocus(Qt::TabFocusReason);
            QQuickItem* reached = nullptr;
            for (int i = 0; i < 12 && reached == nullptr; ++i) {
                view.key(Qt::Key_Tab);
                QQuickItem* focus = view.window->activeFocusItem();
                if (focus != nullptr && focus->objectName() == QLatin1String(card) &&
                    focus->isVisible()) {
                    reached = focus;
                }
            }
            QVERIFY2(reached, card);
            view.key(key);
            QTRY_COMPARE(state->step(), next);
        }
        // The network's card asked for its passphrase.
        QTRY_VERIFY(state->popupVisible());
        QCOMPARE(state->popupTitle(), QStringLiteral("Enter WiFi passphrase"));
    }

    // Through the real screen, every console line of every category and the preferences file:
    // the passphrase, typed key by key into the masked field, is in none of them.
    void passphraseReachesNoLineAndNoFile() {
        const QString secret = QStringLiteral("Sch\"l\\ussel-9-ble:connect:");
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        ConsoleLog log;
        QByteArray preferences;
        {
            ClientViewSetup s = setup();
            m_backend->speaker().setup().passphrase = secret;
            ClientView view(s);
            QVERIFY(openFromSetupButton(view));
            BleSetupState* state = view.shell->bleSetup();
            for (const BleSetupState::Step next :
                 {BleSetupState::Step::DeviceList, BleSetupState::Step::NetworkList}) {
                QVERIFY(clickCard(view, "bleEntry0"));
                QTRY_COMPARE(state->step(), next);
            }
            QVERIFY(clickCard(view, "bleEntry1"));
            QQuickItem* popup = view.find("blePopup");
            QVERIFY(popup);
            QTRY_VERIFY(popup->isVisible());
            QQuickItem* field = view.find("blePopupField");
            QVERIFY(field);
            field->forceActiveFocus();
            view.type(secret);
            QCOMPARE(state->popupEntry()->text(), secret);
            QQuickItem* ok = view.find("blePopupOk");
            QVERIFY(ok);
            view.click(ok);
            QTRY_COMPARE(state->step(), BleSetupState::Step::TargetChoice);
            QCOMPARE(m_backend->speaker().joinedNetwork(), QStringLiteral("Café Münster"));
            QVERIFY(clickCard(view, "bleEntry1"));
            QTRY_COMPARE(view.shell->navigation()->depth(), 1);
            QFile file(view.preferencesPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            preferences = file.readAll();
        }
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!preferences.isEmpty());
        QVERIFY(!preferences.contains("ussel"));
        const QStringList all = log.all();
        QVERIFY(all.size() > 20);
        for (const QString& line : all) {
            QVERIFY2(!line.contains(QStringLiteral("ussel")), qPrintable(line));
        }
    }
};

QTEST_MAIN(TestBleSetupView)
#include "tst_blesetupview.moc"
