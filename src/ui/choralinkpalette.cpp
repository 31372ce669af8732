/*
 * Maps the theme's colours to the palette roles. Each setColor() call without a colour group sets
 * the active, inactive and disabled groups alike, so disabled controls get no dimmed colours from
 * here. fromRgba() keeps the alpha of the theme's values, which the plain QColor constructor would
 * drop.
 */
#include "choralinkpalette.h"

#include <core/choralinkapptheme.h>

QPalette choralinkPalette() {
    const QColor primary = QColor::fromRgba(ChoralinkThemeColors::primaryBlue);
    const QColor background = QColor::fromRgba(ChoralinkThemeColors::scaffoldBackground);
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::white);
    // White at 138 of 255, about 54 percent opaque, so a placeholder looks fainter than entered
    // text.
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 138));
    palette.setColor(QPalette::Button, primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, primary);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Mid, QColor::fromRgba(ChoralinkThemeColors::primaryDarkBlue));
    palette.setColor(QPalette::Dark, QColor::fromRgba(ChoralinkThemeColors::primaryDarkBlue));
    palette.setColor(QPalette::Light, QColor::fromRgba(ChoralinkThemeColors::primaryLightBlue));
    return palette;
}
