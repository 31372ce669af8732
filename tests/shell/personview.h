#pragma once

// What a person can see and press in a window. A test that finds a control by name and clicks
// it proves little if no one could have: the control may be hidden, zero-sized, outside the
// window, or lie under a layer that takes the press. `reachProblem()` names what stands in the
// way, the way a person would meet it; an empty answer means a click at the control's centre
// reaches the control.

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <algorithm>
#include <source_location>

namespace PersonView {

inline bool inheritsClass(const QMetaObject* meta, const char* className) {
    for (; meta != nullptr; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0) {
            return true;
        }
    }
    return false;
}

// Whether a press on this item stops here: it takes mouse or touch input itself, or one of its
// pointer handlers (tap, drag, ...) does. Hover handlers only watch.
inline bool takesPress(const QQuickItem* item) {
    if (!item->isEnabled()) {
        return false;
    }
    const QMetaObject* itemMeta = item->metaObject();
    // A text takes a press only on a link; elsewhere the press goes on below it.
    if (inheritsClass(itemMeta, "QQuickText")) {
        return false;
    }
    // The popups' layer passes presses through unless a modal popup is open.
    if (inheritsClass(itemMeta, "QQuickOverlay")) {
        const QList<QQuickItem*> popups = item->childItems();
        return std::any_of(popups.cbegin(), popups.cend(), [](const QQuickItem* popupItem) {
            return popupItem->isVisible() && popupItem->parent() != nullptr &&
                   popupItem->parent()->property("modal").toBool();
        });
    }
    if (item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents()) {
        return true;
    }
    const QObjectList children = item->children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject* child) {
        const QMetaObject* meta = child->metaObject();
        return inheritsClass(meta, "QQuickPointerHandler") &&
               !inheritsClass(meta, "QQuickHoverHandler") && child->property("enabled").toBool();
    });
}

// The topmost item under a scene point that would take a press there, in paint order (the
// later of two siblings with equal z is above); clipping parents hide what lies outside them.
// Opacity does not matter: a faded-out layer that is still visible takes presses too.
// The topmost item under a scene point, in paint order, that `takes` accepts; `enters` says
// whether an item and what is inside it count at all.
template <typename Enters, typename Takes>
QQuickItem* topmostAt(QQuickItem* item, QPointF scene, const Enters& enters, const Takes& takes) {
    if (item == nullptr || !item->isVisible() || !enters(item)) {
        return nullptr;
    }
    const bool inside = item->contains(item->mapFromScene(scene));
    if (item->clip() && !inside) {
        return nullptr;
    }
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem* found = topmostAt(*it, scene, enters, takes)) {
            return found;
        }
    }
    return inside && takes(item) ? item : nullptr;
}

inline QQuickItem* pressTarget(QQuickItem* item, QPointF scene) {
    return topmostAt(
        item, scene, [](const QQuickItem*) { return true; }, takesPress);
}

inline bool isAncestorOf(const QQuickItem* ancestor, const QQuickItem* item) {
    for (; item != nullptr; item = item->parentItem()) {
        if (item == ancestor) {
            return true;
        }
    }
    return false;
}

// The opacity a person sees: the item's own times every parent's.
inline double shownOpacity(const QQuickItem* item) {
    double opacity = 1.0;
    for (; item != nullptr; item = item->parentItem()) {
        opacity *= item->opacity();
    }
    return opacity;
}

inline QString describe(const QQuickItem* item) {
    if (item == nullptr) {
        return QStringLiteral("nothing");
    }
    const QString name = item->objectName();
    return QString::fromLatin1(item->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(name));
}

// Empty if a person sees the control and a click at its centre reaches it; else why not.
inline QString reachProblem(QQuickWindow* window, const QQuickItem* control) {
    if (window == nullptr || control == nullptr) {
        return QStringLiteral("no such control");
    }
    const QString what = describe(control);
    if (!control->isVisible()) {
        return what + QStringLiteral(" is hidden");
    }
    if (control->width() < 1 || control->height() < 1) {
        return what + QStringLiteral(" has no size");
    }
    if (shownOpacity(control) < 0.1) {
        return what + QStringLiteral(" is faded out");
    }
    const QPointF centre =
        control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
    if (!QRectF(0, 0, window->width(), window->height()).contains(centre)) {
        return what + QStringLiteral(" lies outside the window");
    }
    QQuickItem* target = pressTarget(window->contentItem(), centre);
    // The control or a part of it; for a control that takes no press itself, the area it is
    // drawn in (a card inside its press area).
    const bool reached =
        target != nullptr &&
        (isAncestorOf(control, target) || (!takesPress(control) && isAncestorOf(target, control)));
    if (!reached) {
        return what + QStringLiteral(" is covered by ") + describe(target);
    }
    return {};
}

// Waits for what moves to settle until a person could press the control, then clicks its
// centre (or `at`, in the control's coordinates); the test fails where no person could.
inline bool click(QQuickWindow* window, const QQuickItem* control, QPointF at = {-1, -1},
                  std::source_location where = std::source_location::current()) {
    QString problem;
    const bool reachable =
        QTest::qWaitFor([&] { return (problem = reachProblem(window, control)).isEmpty(); }, 5000);
    if (!reachable) {
        QTest::qFail(qPrintable(QStringLiteral("a person could not press it: ") + problem),
                     where.file_name(), int(where.line()));
        return false;
    }
    if (at.x() < 0) {
        at = QPointF(control->width() / 2, control->height() / 2);
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, control->mapToScene(at).toPoint());
    return true;
}

} // namespace PersonView
