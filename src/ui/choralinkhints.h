#pragma once

#include "viewtimings.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The timings of the hints the views show (the icon buttons' tooltips), from ViewTimings.
class ChoralinkHints : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Hints)
    QML_SINGLETON
    Q_PROPERTY(int toolTipDelay READ toolTipDelay CONSTANT)

public:
    explicit ChoralinkHints(QObject* parent = nullptr) : QObject(parent) {}

    // The timings every engine made afterwards uses (tests scale them down).
    static void setTimings(const ViewTimings& timings);
    static int toolTipDelay();
};
