// The main screen at the widths of a phone, a small window, a desktop window and a wide monitor:
// every control a person can use lies wholly in the window and in what clips it, no two of them
// overlap, the player bar, the mixer, the playlist and the settings keep their readable width in
// the middle, and the room menu opens below the caption that opened it.
#include "accessibilitywalk.h"
#include "clientview.h"
#include "personview.h"

#include <mainscreen/drawercontrol.h>
#include <mainscreen/mainwidgetstate.h>
#include <mainscreen/titlebarstate.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

namespace {

constexpr int kHeight = 820;
// Half a pixel: anchors and divisions leave fractions.
constexpr double kSlack = 0.5;

// Whether a person meets this item as a control: a role a screen reader announces as one, the
// one QML gave it (Qt reports every text as static text, also a caption that is pressed).
bool isControl(QQuickItem* item) {
    QAccessible::Role role = QAccessible::NoRole;
    if (const QObject* attached = accessibilitywalk::attached(item)) {
        role = QAccessible::Role(attached->property("role").toInt());
    }
    if (role == QAccessible::NoRole) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
        role = a != nullptr ? a->role() : QAccessible::NoRole;
    }
    switch (role) {
    case QAccessible::Button: // also a push button
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool within(const QRectF& inner, const QRectF& outer) {
    return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner);
}

QString describe(const QQuickItem* item) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(item));
    const QString name = a != nullptr ? a->text(QAccessible::Name) : QString();
    return PersonView::describe(item) +
           (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

QString rectText(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls shown under `root`: visible, not faded out, with a size.
void collectControls(QQuickItem* root, QList<QQuickItem*>& found) {
    if (!root->isVisible() || root->opacity() < 0.1) {
        return;
    }
    if (isControl(root) && root->width() >= 1 && root->height() >= 1) {
        found << root;
    }
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        collectControls(child, found);
    }
}

// Whether a control lies partly or wholly outside the height of the list it scrolls in: a list
// cuts it there as a person expects, and it is judged once it is scrolled in. The lists scroll
// up and down only: a control cut at a list's side is cut.
bool scrolledOut(const QQuickItem* control) {
    const QRectF rect = sceneRect(control);
    for (const QQuickItem* i = control->parentItem(); i != nullptr; i = i->parentItem()) {
        if (PersonView::inheritsClass(i->metaObject(), "QQuickFlickable")) {
            const QRectF area = sceneRect(i);
            return rect.top() < area.top() - kSlack || rect.bottom() > area.bottom() + kSlack;
        }
    }
    return false;
}

// The controls a person sees whole or cut by something else than the scrolling of a list.
QList<QQuickItem*> shownControls(QQuickItem* root) {
    QList<QQuickItem*> all;
    collectControls(root, all);
    QList<QQuickItem*> shown;
    for (QQuickItem* control : all) {
        if (!scrolledOut(control)) {
            shown << control;
        }
    }
    return shown;
}

// What is wrong with the controls' places: outside the window, cut by a clipping parent, or
// lying partly on another one. A control drawn wholly on another (a card's button) is not an
// overlap.
QStringList placeProblems(QQuickWindow* window, const QList<QQuickItem*>& controls) {
    QStringList problems;
    const QRectF windowRect(0, 0, window->width(), window->height());
    for (const QQuickItem* control : controls) {
        const QRectF rect = sceneRect(control);
        if (!within(rect, windowRect)) {
            problems << describe(control) + QStringLiteral(" leaves the window: ") + rectText(rect);
        }
        for (const QQuickItem* p = control->parentItem(); p != nullptr; p = p->parentItem()) {
            if (p->clip() && !within(rect, sceneRect(p))) {
                problems << describe(control) + QStringLiteral(" is cut by ") + describe(p) +
                                QStringLiteral(": ") + rectText(rect) + QStringLiteral(" in ") +
                                rectText(sceneRect(p));
            }
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QQuickItem* a = controls[i];
            const QQuickItem* b = controls[j];
            if (PersonView::isAncestorOf(a, b) || PersonView::isAncestorOf(b, a)) {
                continue;
            }
            const QRectF ra = sceneRect(a);
            const QRectF rb = sceneRect(b);
            const QRectF common = ra.intersected(rb);
            const bool nested = within(ra, rb) || within(rb, ra);
            if (common.width() > kSlack && common.height() > kSlack && !nested) {
                problems << describe(a) + QStringLiteral(" ") + rectText(ra) +
                                QStringLiteral(" overlaps ") + describe(b) + QStringLiteral(" ") +
                                rectText(rb);
            }
        }
    }
    return problems;
}

// The widest the player bar, the mixer and the playlist may be, as the theme says.
double readableWidth(QQuickItem* inMainScreen) {
    QQmlExpression expression(qmlContext(inMainScreen), inMainScreen,
                              QStringLiteral("Theme.contentMaxWidth"));
    return expression.evaluate().toDouble();
}

// The named parts of the bottom panel that keep the readable width, centred.
QStringList widthProblems(ClientView& view, const QStringList& names, double maxWidth) {
    QStringList problems;
    const double middle = view.window->width() / 2.0;
    for (const QString& name : names) {
        QQuickItem* item = view.find(name.toLatin1().constData());
        if (item == nullptr || !item->isVisible()) {
            problems << name + QStringLiteral(" is not shown");
            continue;
        }
        const QRectF rect = sceneRect(item);
        if (rect.width() > maxWidth + kSlack) {
            problems << name + QStringLiteral(" is wider than %1: ").arg(maxWidth) + rectText(rect);
        }
        if (qAbs(rect.center().x() - middle) > 1) {
            problems << name + QStringLiteral(" is not in the middle: ") + rectText(rect);
        }
    }
    return problems;
}

// The title bar's captions and the browser's cards keep their own widths.
QStringList captionAndCardProblems(ClientView& view, double cardMaxWidth) {
    QStringList problems;
    for (const char* name : {"userCaption", "roomCaption"}) {
        QQuickItem* caption = view.find(name);
        if (caption != nullptr && caption->width() > TitleBarState::captionMaxWidth + kSlack) {
            problems << QString::fromLatin1(name) +
                            QStringLiteral(" is %1 wide").arg(caption->width());
        }
    }
    const QList<QQuickItem*> cards = view.findVisible("card");
    for (const QQuickItem* card : cards) {
        if (card->width() > cardMaxWidth + kSlack) {
            problems << QStringLiteral("a card is %1 wide").arg(card->width());
        }
    }
    return problems;
}

// Waits until the controls under `root` have stayed where they are for a quarter of a second:
// moves, fades and resizes are over.
bool layoutSettled(QQuickItem* root) {
    QList<QRectF> last;
    QElapsedTimer unchanged;
    unchanged.start();
    return QTest::qWaitFor(
        [&] {
            QList<QRectF> now;
            QList<QQuickItem*> controls;
            collectControls(root, controls);
            for (const QQuickItem* control : controls) {
                now << sceneRect(control);
            }
            if (now != last) {
                last = now;
                unchanged.restart();
            }
            return unchanged.elapsed() >= 250;
        },
        5000);
}

} // namespace

class TestWideLayoutView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void controlsFitAtEveryWidth_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone, 400") << 400;
        QTest::newRow("small window, 800") << 800;
        QTest::newRow("desktop, 1400") << 1400;
        QTest::newRow("wide monitor, 2560") << 2560;
    }
    void controlsFitAtEveryWidth() {
        QFETCH(int, width);
        ClientView view;
        QVERIFY(view.window);
        view.window->resize(width, kHeight);
        QTRY_COMPARE(view.window->width(), width);
        QVERIFY(view.waitForFavorites());
        QQuickItem* panel = view.find("bottomPanel");
        QVERIFY(panel);
        const double maxWidth = readableWidth(panel);
        QVERIFY(maxWidth > 0);
        QQuickItem* content = view.window->contentItem();

        // The favourites with the player bar.
        QVERIFY(layoutSettled(content));
        const QList<QQuickItem*> controls = shownControls(content);
        for (const char* name : {"roomCaption", "volumeSlider", "favoritesButton"}) {
            QVERIFY2(controls.contains(view.find(name)), name);
        }
        // A card is met as one button: its cell in the list.
        QVERIFY(view.card(0) && controls.contains(view.card(0)->parentItem()));
        QStringList problems = placeProblems(view.window, controls);
        problems << widthProblems(view, {"transportControls", "mixer", "playerBar"}, maxWidth);
        problems << captionAndCardProblems(view, maxWidth);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // The room menu, opened from the room caption, hangs right below it.
        QQuickItem* caption = view.find("roomCaption");
        QVERIFY(caption);
        view.click(caption);
        QTRY_VERIFY(view.find("menuLayer") && view.find("menuLayer")->opacity() == 1.0);
        QQuickItem* menu = view.find("popupMenu");
        QVERIFY(menu && menu->parentItem());
        QQuickItem* menuCard = menu->parentItem();
        QVERIFY(layoutSettled(menuCard));
        const QRectF captionRect = sceneRect(caption);
        const QRectF menuRect = sceneRect(menuCard);
        const double below =
            qMin(captionRect.right(), menuRect.right()) - qMax(captionRect.left(), menuRect.left());
        QVERIFY2(below >= qMin(captionRect.width(), menuRect.width()) / 2,
                 qPrintable(QStringLiteral("the menu %1 is not below the caption %2")
                                .arg(rectText(menuRect), rectText(captionRect))));
        QVERIFY2(qAbs(menuRect.top() - captionRect.bottom()) < view.find("titleBar")->height(),
                 qPrintable(rectText(menuRect)));
        const QList<QQuickItem*> menuControls = shownControls(menuCard);
        QVERIFY(menuControls.contains(view.find("menuTabRooms")));
        problems = placeProblems(view.window, menuControls);
        if (!within(menuRect, QRectF(0, 0, view.window->width(), view.window->height()))) {
            problems << QStringLiteral("the menu leaves the window: ") + rectText(menuRect);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        view.key(Qt::Key_Escape);
        QTRY_VERIFY(!view.shell->main()->menus()->shown());
        QTRY_VERIFY(view.find("menuLayer") == nullptr || !view.find("menuLayer")->isVisible());

        // The expanded player: the playlist over the artwork, the position row, the controls.
        view.shell->main()->player()->onPlayerTap();
        QTRY_VERIFY(view.find("playlistArea") && view.find("playlistArea")->opacity() == 1.0);
        QTRY_VERIFY(view.find("playlist")->property("count").toInt() > 0);
        QVERIFY(layoutSettled(content));
        const QList<QQuickItem*> playerControls = shownControls(content);
        QVERIFY(playerControls.contains(view.find("positionSlider")));
        problems = placeProblems(view.window, playerControls);
        problems << widthProblems(view,
                                  {"playlistHeader", "playlist", "positionRow", "transportControls",
                                   "mixer", "playerBar"},
                                  maxWidth);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The settings screen: its rows fit and its panels keep the readable width in the middle.
    void settingsFitAtEveryWidth_data() { controlsFitAtEveryWidth_data(); }
    void settingsFitAtEveryWidth() {
        QFETCH(int, width);
        ClientView view;
        QVERIFY(view.window);
        view.window->resize(width, kHeight);
        QTRY_COMPARE(view.window->width(), width);
        QVERIFY(view.waitForFavorites());
        const double maxWidth = readableWidth(view.find("bottomPanel"));
        view.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
        QTRY_VERIFY(view.find("settingsPage") && view.find("settingsPage")->isVisible() &&
                    view.shell->settings()->language()->shown());
        QQuickItem* page = view.find("settingsPage");
        QVERIFY(layoutSettled(page));
        const QList<QQuickItem*> controls = shownControls(page);
        QVERIFY(controls.contains(view.find("settingsBackButton")));
        QStringList problems = placeProblems(view.window, controls);
        QQuickItem* body = view.find("settingsBody");
        QVERIFY(body);
        const auto* content = body->property("contentItem").value<QQuickItem*>();
        QVERIFY(content && !content->childItems().isEmpty());
        const QQuickItem* panels = content->childItems().constFirst();
        const QRectF rect = sceneRect(panels);
        if (rect.width() > maxWidth + kSlack ||
            qAbs(rect.center().x() - view.window->width() / 2.0) > 1) {
            problems << QStringLiteral("the panels are not at most %1 wide in the middle: ")
                                .arg(maxWidth) +
                            rectText(rect);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestWideLayoutView)
#include "tst_widelayoutview.moc"
