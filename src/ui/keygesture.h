#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The keys that stand for a pointer's gestures on a control that has the keyboard: Enter is a
// tap, the context-menu key (or Shift+F10, where a keyboard has none) is the long press that
// opens a control's menu.
class KeyGesture : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KeyGestures)
    QML_SINGLETON

public:
    enum Gesture { NoGesture, Tap, Menu };
    Q_ENUM(Gesture)

    explicit KeyGesture(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static KeyGesture::Gesture of(int key, int modifiers);
};
