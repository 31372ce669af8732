#pragma once

#include "drawerrow.h"
#include "drawersections.h"
#include <core/choralinkappmodel.h>

#include <QList>
#include <QStringView>

#include <functional>

// Decides the drawer's rows from the model: which sections show and in what order, each row's
// caption, glyph, subtitle, alarm mark, update and direct-room buttons, spinner, "more" button
// and arrow, what a tap on it and on each button does, and whether it takes part in drag and
// drop. It reads the windows, the lookups and the six collapse flags; it changes nothing.
class DrawerRowBuilder {
public:
    using Translate = std::function<QString(QStringView key)>;

    struct Options {
        Translate translate;
        // Whether the speaker setup over Bluetooth LE is offered: the "Tavik Connect" tool.
        bool bleOffered = false;
    };

    static QList<DrawerRow> build(const ChoralinkAppModel& model, const DrawerSections& sections,
                                  const Options& options);

    // The glyph of a built-in tool or link entry, by what its action contains (the last match
    // wins), with its size; none for a server entry.
    struct EntryGlyph {
        char16_t codePoint = 0;
        int size = 0;
    };
    static EntryGlyph entryGlyph(const QString& action);
};
