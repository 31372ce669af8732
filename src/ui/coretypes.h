#pragma once

// The core library's objects as the views see them. The core stays free of QtQml; these
// declarations give QML (and qmllint) their types, so views declare
// `required property ChoralinkAppModel model` instead of an untyped var.

#include <core/choralinkappmodel.h>
#include <core/choralinkitemlistmodel.h>
#include <core/scrollposition.h>
#include <core/textentrystate.h>

#include <QtQml/qqml.h>

struct ChoralinkAppModelForeign {
    Q_GADGET
    QML_FOREIGN(ChoralinkAppModel)
    QML_NAMED_ELEMENT(ChoralinkAppModel)
    QML_UNCREATABLE("The main screen owns the model.")
};

struct ChoralinkItemListModelForeign {
    Q_GADGET
    QML_FOREIGN(ChoralinkItemListModel)
    QML_NAMED_ELEMENT(ChoralinkItemListModel)
    QML_UNCREATABLE("Lists come from the model.")
};

struct ScrollPositionForeign {
    Q_GADGET
    QML_FOREIGN(ScrollPosition)
    QML_NAMED_ELEMENT(ScrollPosition)
    QML_UNCREATABLE("Scroll positions come from the model.")
};

struct TextEntryStateForeign {
    Q_GADGET
    QML_FOREIGN(TextEntryState)
    QML_NAMED_ELEMENT(TextEntryState)
    QML_UNCREATABLE("Text entries come from the model.")
};
