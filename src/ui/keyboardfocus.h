#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Where the keyboard is in a window, for every control at once. A button that took the focus
// from a click gives it up again, so that Space afterwards reaches the window's shortcuts and
// does not press the last clicked button a second time; an item that the keyboard reached
// (Tab, Backtab, or any key) is named as `ringItem`, the one the focus ring outlines.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem* ringItem READ ringItem NOTIFY ringItemChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    QQuickItem* ringItem() const { return m_ringItem; }

    // Whether a click leaves this item without the keyboard focus: the buttons, switches and
    // check boxes, whose key is Space.
    static bool dropsClickFocus(const QQuickItem* item);
    // Whether the item is the current card of a list that Tab reaches as one stop.
    static bool isTabListCard(const QQuickItem* item);

signals:
    void windowChanged();
    void ringItemChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActiveFocusItemChanged();
    void dropClickFocus();
    void setRingItem(QQuickItem* item);

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_ringItem;
    // A button that took the focus from a press; it lets it go once the press is over (not
    // before: losing the focus would cancel a press that is held for a long press).
    QPointer<QQuickItem> m_clickedButton;
    // The last input was a pointer press rather than a key.
    bool m_pointerInput = false;
};
