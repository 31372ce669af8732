#pragma once

#include <QInputDevice>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// When the scroll bars of long lists and dialogs show. With a pointer (a desktop's mouse or
// touchpad) a list that does not fit has a bar that stays and can be dragged; on a touch screen
// the bar is a thin line that only shows while the list moves, out of the finger's way.
class ScrollBarRule : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollBars)
    QML_SINGLETON
    Q_PROPERTY(bool pointer READ pointer CONSTANT)

public:
    explicit ScrollBarRule(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a pointer is there, from the input devices the system reports: a mouse or
    // touchpad says yes; only touch screens say no; a system that reports nothing is a desktop
    // unless it is a phone's.
    static bool pointerPresent(const QList<QInputDevice::DeviceType>& devices, bool phone);
    // The running system's answer, fixed at the first call; tests set it.
    static bool systemPointer();
    static void setSystemPointer(bool pointer);

    bool pointer() const { return systemPointer(); }
    // The bar's policy for a list of which `size` (0 to 1) is visible.
    Q_INVOKABLE static Qt::ScrollBarPolicy policy(bool pointer, double size);
};
