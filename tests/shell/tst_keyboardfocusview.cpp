// Where the keyboard is in the real window, offscreen, against the simulated installation: a
// clicked button gives the keyboard back (Space then plays or pauses instead of pressing it
// again), Tab puts a visible ring around the control it reached, and an icon button shows its
// name as a tooltip when the pointer rests on it.
#include "accessibilitywalk.h"
#include "clientview.h"
#include <mainscreen/playerfooterstate.h>
#include <shell/qmlsetup.h>

namespace {

QString transportButton(PlayerFooterState::Control control) {
    return QStringLiteral("control") + QString::number(int(control));
}

bool ready(ClientView& view) {
    if (!view.waitForFavorites()) {
        return false;
    }
    ChoralinkMixerState* mixer = view.shell->main()->mixer();
    return QTest::qWaitFor([&] { return mixer->enabled() && mixer->value() > 0; }, 5000);
}

// The visible texts under `root`.
QStringList shownTexts(QQuickItem* root) {
    QStringList texts;
    if (root == nullptr || !root->isVisible()) {
        return texts;
    }
    if (root->inherits("QQuickText") && root->opacity() > 0) {
        texts << root->property("text").toString();
    }
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        texts << shownTexts(child);
    }
    return texts;
}

// The visible texts of the window's popups, where the tooltips are.
QStringList popupTexts(QQuickWindow* window) {
    const QList<QQuickItem*> top = window->contentItem()->childItems();
    for (QQuickItem* item : top) {
        if (item->inherits("QQuickOverlay")) {
            return shownTexts(item);
        }
    }
    return {};
}

} // namespace

class TestKeyboardFocusView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareChoralinkApplication();
        QAccessible::setActive(true);
        // As on a desktop with a mouse (the offscreen platform has no hover by default).
        QGuiApplication::styleHints()->setUseHoverEffects(true);
    }

    // After a click on a button, Space is the window's play/pause and nothing else.
    void clickedButtonGivesTheKeyboardBack_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("mute") << QStringLiteral("muteButton");
        QTest::newRow("next") << transportButton(PlayerFooterState::Next);
        QTest::newRow("favourites") << QStringLiteral("favoritesButton");
    }
    void clickedButtonGivesTheKeyboardBack() {
        QFETCH(QString, button);
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* item = view.find(qPrintable(button));
        QVERIFY2(item, qPrintable(button));
        QTRY_VERIFY(item->isVisible() && item->isEnabled());
        view.click(item);
        QTRY_VERIFY(!item->hasActiveFocus());
        QQuickItem* ring = view.find("focusRing");
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());

        // Whatever the click sent has arrived; from here on only the key's line may follow.
        const QStringList byClick = view.commandsSince(0);
        QVERIFY(!byClick.isEmpty());
        const QString playPause = view.model().player()->action + QStringLiteral("pause");
        const qsizetype mark = view.commandMark();
        view.key(Qt::Key_Space);
        QCOMPARE(view.commandsSince(mark), QStringList{playPause});
    }

    // Tab puts the ring around the control it reached; a click takes it away again.
    void tabShowsTheFocusRing() {
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* ring = view.find("focusRing");
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());

        view.key(Qt::Key_Tab);
        QQuickItem* focused = view.window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY(focused->activeFocusOnTab());
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->parentItem(), focused);
        QCOMPARE(ring->size(), focused->size());

        // The next Tab moves it along.
        view.key(Qt::Key_Tab);
        QQuickItem* next = view.window->activeFocusItem();
        QVERIFY(next && next != focused);
        QTRY_COMPARE(ring->parentItem(), next);
        QVERIFY(ring->isVisible());

        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        view.click(list);
        QTRY_VERIFY(!ring->isVisible());
    }

    // The pointer resting on an icon button shows its name as a tooltip after the delay.
    void iconButtonShowsItsTooltip_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("drawer (leading)") << QStringLiteral("leadingButton");
        QTest::newRow("power") << QStringLiteral("powerButton");
        QTest::newRow("favourites") << QStringLiteral("favoritesButton");
        QTest::newRow("mute") << QStringLiteral("muteButton");
        QTest::newRow("play/pause") << transportButton(PlayerFooterState::PlayPause);
    }
    void iconButtonShowsItsTooltip() {
        QFETCH(QString, button);
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* item = view.find(qPrintable(button));
        QVERIFY2(item, qPrintable(button));
        QTRY_VERIFY(item->isVisible());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(button));
        QVERIFY(!popupTexts(view.window).contains(name));

        // The pointer comes from a corner of the window (so that it moves even when an earlier
        // window left it on that spot) and rests on the button where it stands now; while the
        // bottom panel still settles into place after the start the button may slide away
        // from under it, and the pointer follows.
        const auto restsOnButton = [&] {
            if (!item->property("hovered").toBool()) {
                QTest::mouseMove(view.window, QPoint(1, 1));
                QTest::mouseMove(view.window, ClientView::centre(item));
            }
            // The name as it is by then (a room's power name follows the room's state).
            return popupTexts(view.window).contains(accessible->text(QAccessible::Name));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(restsOnButton(),
                                  qPrintable(popupTexts(view.window).join(u'|') +
                                             QStringLiteral(" lacks ") +
                                             accessible->text(QAccessible::Name)),
                                  10000);
    }
};

QTEST_MAIN(TestKeyboardFocusView)
#include "tst_keyboardfocusview.moc"
