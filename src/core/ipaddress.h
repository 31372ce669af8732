#pragma once

#include <QString>

// A server address typed by the user: four dot-separated whole numbers from 0 to 255, each of
// one to three digits. Nothing else (no blanks, signs, names or ports) is taken. The start
// screen and the settings screen both check addresses with this one rule.
bool isValidIp(const QString& text);
