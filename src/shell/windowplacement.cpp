/*
 * Reads and writes the window's rectangle in an INI file and filters it on the way back in. save()
 * stores whatever it is given; the checks run in restore(), because the screens may have changed
 * between the two.
 */
#include "windowplacement.h"

#include <core/choralinkpreferences.h>

#include <QSettings>

namespace {
// How much of the window's top strip must lie on one screen for the user to grab and move it.
constexpr int titleStripHeight = 32;
constexpr int grabWidth = 64;
constexpr int grabHeight = 16;
} // namespace

WindowPlacement::WindowPlacement(const QString& preferencesPath)
    : m_path(preferencesPath.isEmpty() ? ChoralinkPreferences::defaultFilePath()
                                       : preferencesPath) {}

std::optional<QRect> WindowPlacement::restore(const QList<QRect>& screens, QSize minimum) const {
    const QVariant stored = QSettings(m_path, QSettings::IniFormat).value(geometryKey);
    // With nothing stored the variant is invalid and fails here too.
    if (!stored.canConvert<QRect>()) {
        return std::nullopt;
    }
    const QRect geometry = stored.toRect();
    if (!acceptable(geometry, screens, minimum)) {
        return std::nullopt;
    }
    return geometry;
}

void WindowPlacement::save(const QRect& geometry) const {
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(geometryKey, geometry);
}

bool WindowPlacement::acceptable(const QRect& geometry, const QList<QRect>& screens,
                                 QSize minimum) {
    if (geometry.width() < minimum.width() || geometry.height() < minimum.height()) {
        return false; // also every negative or empty size
    }
    // The rectangle around all screens: two of 1920 by 1080 side by side allow up to 3840 by 1080.
    // Without screens it is empty and no geometry passes.
    QRect desktop;
    for (const QRect& screen : screens) {
        desktop = desktop.united(screen);
    }
    if (geometry.width() > desktop.width() || geometry.height() > desktop.height()) {
        return false;
    }
    const QRect strip(geometry.topLeft(),
                      QSize(geometry.width(), std::min(geometry.height(), titleStripHeight)));
    for (const QRect& screen : screens) {
        const QRect visible = strip.intersected(screen);
        // One screen must show the whole grab area; parts on two screens are not added up. On a
        // screen 1920 wide, a window starting at x 1856 shows 64 pixels and passes, at 1857 it
        // fails.
        if (visible.width() >= grabWidth && visible.height() >= grabHeight) {
            return true;
        }
    }
    return false;
}
