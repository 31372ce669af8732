/*
 * Builds the application palette from the blue theme's colours, with white text on them. Each role
 * is set without naming a colour group, so it applies to active, inactive and disabled controls
 * alike.
 */
#include "theme.h"

#include "choralinkappstate.h"

QPalette choralinkPalette() {
    // fromRgba() keeps the alpha part of the value, which the plain QColor(QRgb) constructor would
    // ignore.
    const QColor primary = QColor::fromRgba(ChoralinkAppState::primaryColorBlue);
    const QColor background = QColor::fromRgba(ChoralinkAppState::scaffoldBackgroundColorBlue);
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::white);
    // White at 138 of 255, about 54 % opacity, sets placeholders apart from entered text.
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 138));
    palette.setColor(QPalette::Button, primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, primary);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Mid, QColor::fromRgba(ChoralinkAppState::primaryColorDarkBlue));
    palette.setColor(QPalette::Dark, QColor::fromRgba(ChoralinkAppState::primaryColorDarkBlue));
    palette.setColor(QPalette::Light, QColor::fromRgba(ChoralinkAppState::primaryColorLightBlue));
    return palette;
}
