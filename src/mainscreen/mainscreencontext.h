#pragma once

#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <core/timings.h>

// What every piece of the main screen's controller works on: the shared model, the texts in
// the language shown (the controller replaces them on a switch; the reference stays valid),
// and the timings.
struct MainScreenContext {
    ChoralinkAppModel& model;
    const ChoralinkLocalizations& texts;
    const Timings& timings;
};
