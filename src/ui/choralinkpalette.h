#pragma once

#include <QPalette>

// The colours the controls take from the application palette: white on black, with the
// primary blue for buttons, selection and highlights.
QPalette choralinkPalette();
