#pragma once

// Walks a window's item tree as a screen reader meets it and lists every control a user can
// press, type into or drag that tells the reader neither what it is nor what it is called.

#include <QAccessible>
#include <QQuickItem>
#include <QStringList>

namespace accessibilitywalk {

// The Accessible attached object of an item, when QML set one.
inline QObject* attached(const QQuickItem* item) {
    const QObjectList children = item->children();
    for (QObject* child : children) {
        if (child->inherits("QQuickAccessibleAttached")) {
            return child;
        }
    }
    return nullptr;
}

inline bool ignored(const QQuickItem* item) {
    const QObject* a = attached(item);
    return a != nullptr && a->property("ignored").toBool();
}

inline bool hasTapHandler(const QQuickItem* item) {
    const QObjectList children = item->children();
    for (const QObject* child : children) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool()) {
            return true;
        }
    }
    return false;
}

enum class Kind { None, Control, PointerArea };

inline Kind kindOf(const QQuickItem* item) {
    if (item->inherits("QQuickMouseArea") || hasTapHandler(item)) {
        return Kind::PointerArea;
    }
    static const char* const controls[] = {
        "QQuickAbstractButton", "QQuickTextInput", "QQuickSlider",  "QQuickRangeSlider",
        "QQuickDial",           "QQuickComboBox",  "QQuickSpinBox", "QQuickTumbler"};
    for (const char* control : controls) {
        if (item->inherits(control)) {
            return Kind::Control;
        }
    }
    if (item->inherits("QQuickTextEdit") && !item->property("readOnly").toBool()) {
        return Kind::Control;
    }
    return Kind::None;
}

inline bool named(QQuickItem* item) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
    if (a == nullptr) {
        return false;
    }
    const QAccessible::Role role = a->role();
    if (role == QAccessible::NoRole || role == QAccessible::Client) {
        return false;
    }
    // A password field is named by its description (Qt leaves its name empty).
    const QString name =
        a->state().passwordEdit ? a->text(QAccessible::Description) : a->text(QAccessible::Name);
    return !name.trimmed().isEmpty();
}

inline QString pathOf(const QQuickItem* item) {
    QStringList parts;
    for (const QQuickItem* i = item; i != nullptr; i = i->parentItem()) {
        QString part = QString::fromLatin1(i->metaObject()->className());
        if (!i->objectName().isEmpty()) {
            part = i->objectName() + QLatin1Char('(') + part + QLatin1Char(')');
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

inline bool shown(const QQuickItem* item) {
    return item->isVisible() && item->isEnabled() && item->opacity() > 0 && item->width() > 0 &&
           item->height() > 0;
}

// The interactive items under `root` without a role and a name, as paths. The inside of a
// control belongs to it and is not walked; a pointer area may carry the name itself or leave
// it to the item it lies on or that item's parent (a control drawn as a frame with an area in
// it).
inline void collectUnnamed(QQuickItem* root, QStringList& found) {
    if (!shown(root) || ignored(root)) {
        return;
    }
    switch (kindOf(root)) {
    case Kind::Control:
        if (!named(root)) {
            found << pathOf(root);
        }
        return;
    case Kind::PointerArea: {
        QQuickItem* parent = root->parentItem();
        QQuickItem* grandparent = parent != nullptr ? parent->parentItem() : nullptr;
        const bool parentIgnored = parent != nullptr && ignored(parent);
        const bool namedAbove =
            (parent != nullptr && named(parent)) || (grandparent != nullptr && named(grandparent));
        if (!parentIgnored && !named(root) && !namedAbove) {
            found << pathOf(root);
        }
        break;
    }
    case Kind::None:
        break;
    }
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        collectUnnamed(child, found);
    }
}

inline QStringList unnamedControls(QQuickItem* root) {
    QStringList found;
    if (root != nullptr) {
        collectUnnamed(root, found);
    }
    return found;
}

} // namespace accessibilitywalk
