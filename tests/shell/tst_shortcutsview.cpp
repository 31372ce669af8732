// The window's keyboard shortcuts in the real QML, offscreen, against the simulated
// installation: each key sends what its button sends, a focused text field takes the keys, and
// the shortcuts overlay lists the table and closes by its keys.
#include "clientview.h"
#include <mainscreen/playerfooterstate.h>
#include <shell/qmlsetup.h>
#include <ui/shortcuttable.h>

namespace {

enum class Start { Favorites, Home };

struct KeyButtonRow {
    Start start = Start::Favorites;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString button; // objectName of the on-screen control the key stands for
};

QString transportButton(PlayerFooterState::Control control) {
    return QStringLiteral("control") + QString::number(int(control));
}

bool prepare(ClientView& view, Start start) {
    if (!view.waitForFavorites()) {
        return false;
    }
    ChoralinkMixerState* mixer = view.shell->main()->mixer();
    if (!QTest::qWaitFor([&] { return mixer->enabled() && mixer->value() > 0; }, 5000)) {
        return false;
    }
    return start == Start::Favorites || view.goHome();
}

// The texts of the items under `root`, in the item tree (where a Repeater's rows are).
QStringList textsIn(const QQuickItem* root) {
    QStringList texts;
    if (root->inherits("QQuickText")) {
        texts << root->property("text").toString();
    }
    const QList<QQuickItem*> children = root->childItems();
    for (const QQuickItem* child : children) {
        texts << textsIn(child);
    }
    return texts;
}

QString joined(const QStringList& list) {
    return list.join(QLatin1Char('|'));
}

} // namespace

Q_DECLARE_METATYPE(KeyButtonRow)

class TestShortcutsView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    // One client presses the key, another from the same start clicks the button: the server
    // gets the same lines from both.
    void keySendsWhatItsButtonSends_data() {
        QTest::addColumn<KeyButtonRow>("row");
        QTest::newRow("Space: play/pause") << KeyButtonRow{
            .key = Qt::Key_Space, .button = transportButton(PlayerFooterState::PlayPause)};
        QTest::newRow("Ctrl+Left: previous")
            << KeyButtonRow{.key = Qt::Key_Left,
                            .modifiers = Qt::ControlModifier,
                            .button = transportButton(PlayerFooterState::Previous)};
        QTest::newRow("Ctrl+Right: next")
            << KeyButtonRow{.key = Qt::Key_Right,
                            .modifiers = Qt::ControlModifier,
                            .button = transportButton(PlayerFooterState::Next)};
        QTest::newRow("M: mute") << KeyButtonRow{.key = Qt::Key_M, .button = "muteButton"};
        QTest::newRow("Ctrl+F: search") << KeyButtonRow{.start = Start::Home,
                                                        .key = Qt::Key_F,
                                                        .modifiers = Qt::ControlModifier,
                                                        .button = "searchButton"};
    }
    void keySendsWhatItsButtonSends() {
        QFETCH(KeyButtonRow, row);
        QStringList byKey;
        {
            ClientView view;
            QVERIFY(prepare(view, row.start));
            const qsizetype mark = view.commandMark();
            view.key(row.key, row.modifiers);
            byKey = view.commandsSince(mark);
        }
        QStringList byButton;
        {
            ClientView view;
            QVERIFY(prepare(view, row.start));
            QQuickItem* button = view.find(qPrintable(row.button));
            QVERIFY2(button, qPrintable(row.button));
            QTRY_VERIFY(button->isVisible() && button->isEnabled());
            const qsizetype mark = view.commandMark();
            view.click(button);
            byButton = view.commandsSince(mark);
        }
        QVERIFY2(!byButton.isEmpty(), "the button sent nothing");
        QVERIFY2(byKey == byButton, qPrintable(joined(byKey) + " instead of " + joined(byButton)));
    }

    // While the search field has the keyboard, the keys are typed: no transport, volume,
    // search, drawer or overlay shortcut fires. Escape still leaves the search.
    void textFieldTakesTheKeys() {
        ClientView view;
        QVERIFY(prepare(view, Start::Home));
        view.key(Qt::Key_F, Qt::ControlModifier);
        QQuickItem* field = view.find("searchField");
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible() && field->hasActiveFocus());
        QTRY_VERIFY(view.shell->titleBar()->searchShown());

        const qsizetype mark = view.commandMark();
        const QList<QKeyCombination> keys{
            QKeyCombination(Qt::Key_Space),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Left),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Right),
            QKeyCombination(Qt::Key_Plus),
            QKeyCombination(Qt::Key_Minus),
            QKeyCombination(Qt::Key_M),
            QKeyCombination(Qt::ControlModifier, Qt::Key_F),
            QKeyCombination(Qt::Key_F9),
            QKeyCombination(Qt::Key_F1),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Question),
        };
        for (const QKeyCombination& k : keys) {
            view.key(k.key(), k.keyboardModifiers());
        }
        QCOMPARE(view.commandsSince(mark), QStringList{});
        QVERIFY(field->hasActiveFocus());
        QVERIFY(!view.shell->main()->drawer()->isOpen());
        QQuickItem* overlay = view.find("shortcutsOverlay");
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());
        // The typed keys went into the field.
        const QString typed = field->property("text").toString();
        QVERIFY2(typed.contains(u'+') && typed.contains(u'-'), qPrintable(typed));

        view.key(Qt::Key_Escape);
        QTRY_VERIFY(!view.shell->titleBar()->searchShown());
    }

    // F1 or Ctrl+? shows every row of the table; while it is shown the player's keys rest, and
    // Escape or F1 closes it without going back.
    void overlayListsTheTable_data() {
        QTest::addColumn<QKeyCombination>("open");
        QTest::addColumn<QKeyCombination>("close");
        QTest::newRow("F1, Escape")
            << QKeyCombination(Qt::Key_F1) << QKeyCombination(Qt::Key_Escape);
        QTest::newRow("Ctrl+?, F1") << QKeyCombination(Qt::ControlModifier, Qt::Key_Question)
                                    << QKeyCombination(Qt::Key_F1);
    }
    void overlayListsTheTable() {
        QFETCH(QKeyCombination, open);
        QFETCH(QKeyCombination, close);
        ClientView view;
        QVERIFY(prepare(view, Start::Home));
        QQuickItem* overlay = view.find("shortcutsOverlay");
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());

        view.key(open.key(), open.keyboardModifiers());
        QTRY_VERIFY(overlay->isVisible());
        QQuickItem* rows = ClientView::find(overlay, "shortcutRows");
        QVERIFY(rows);
        QCOMPARE(rows->property("count").toInt(), int(ShortcutTable::entries().size()));
        const QStringList shown = textsIn(overlay);
        for (int r = 0; r < int(ShortcutTable::entries().size()); ++r) {
            QVERIFY2(shown.contains(ShortcutTable::keysText(r)),
                     qPrintable(ShortcutTable::keysText(r)));
        }

        const qsizetype mark = view.commandMark();
        view.key(Qt::Key_Space);
        view.key(Qt::Key_M);
        view.key(close.key(), close.keyboardModifiers());
        QTRY_VERIFY(!overlay->isVisible());
        // Closing it went nowhere: still at home, nothing sent.
        QCOMPARE(view.commandsSince(mark), QStringList{});
        QVERIFY(view.waitForHome());
    }
};

QTEST_MAIN(TestShortcutsView)
#include "tst_shortcutsview.moc"
