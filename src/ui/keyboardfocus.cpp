#include "keyboardfocus.h"

#include <QEvent>

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {}

void KeyboardFocus::setWindow(QQuickWindow* window) {
    if (m_window == window) {
        return;
    }
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (m_window) {
        m_window->installEventFilter(this);
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this,
                &KeyboardFocus::onActiveFocusItemChanged);
    }
    setRingItem(nullptr);
    emit windowChanged();
}

bool KeyboardFocus::dropsClickFocus(const QQuickItem* item) {
    return item != nullptr && item->inherits("QQuickAbstractButton");
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_pointerInput = true;
        // The ring belongs to the keyboard; a pointer takes it away.
        setRingItem(nullptr);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletRelease:
        if (m_clickedButton) {
            // After the release has reached the button (its click is through).
            QMetaObject::invokeMethod(this, &KeyboardFocus::dropClickFocus, Qt::QueuedConnection);
        }
        break;
    case QEvent::KeyPress:
        m_pointerInput = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::onActiveFocusItemChanged() {
    if (!m_window) {
        return;
    }
    QQuickItem* item = m_window->activeFocusItem();
    if (m_pointerInput) {
        setRingItem(nullptr);
        m_clickedButton = dropsClickFocus(item) ? item : nullptr;
        return;
    }
    // Only items the Tab key can reach get a ring, and the card the keys moved to in a list
    // Tab reaches; a popup or list that took the focus for its own keys shows its own current
    // row instead.
    setRingItem(item != nullptr && (item->activeFocusOnTab() || isTabListCard(item)) ? item
                                                                                     : nullptr);
}

bool KeyboardFocus::isTabListCard(const QQuickItem* item) {
    // A view's delegates stand in its content item.
    const QQuickItem* content = item->parentItem();
    const QQuickItem* view = content != nullptr ? content->parentItem() : nullptr;
    return view != nullptr && view->activeFocusOnTab() &&
           view->property("currentItem").value<QQuickItem*>() == item;
}

void KeyboardFocus::dropClickFocus() {
    QQuickItem* button = m_clickedButton;
    m_clickedButton = nullptr;
    if (button != nullptr && button->hasActiveFocus()) {
        // The focus goes back to the button's focus scope (the window, a popup, a list).
        button->setFocus(false);
    }
}

void KeyboardFocus::setRingItem(QQuickItem* item) {
    if (m_ringItem != item) {
        m_ringItem = item;
        emit ringItemChanged();
    }
}
