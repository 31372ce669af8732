#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The window's size and place between runs, kept in the client's preferences file. A stored
// place is only taken back when it still makes sense on the screens there are now: at least
// the window's minimum size, no larger than the screens together, and with its top strip (where
// the title bar is) on a screen. Otherwise the window opens at its default size where the
// desktop puts it.
class WindowPlacement {
public:
    static constexpr QLatin1StringView geometryKey{"WINDOW_GEOMETRY_KEY"};

    // Empty path: the platform's preferences file.
    explicit WindowPlacement(const QString& preferencesPath);

    // The stored geometry when it is acceptable on `screens` (their available areas).
    std::optional<QRect> restore(const QList<QRect>& screens, QSize minimum) const;
    void save(const QRect& geometry) const;

    static bool acceptable(const QRect& geometry, const QList<QRect>& screens, QSize minimum);

private:
    QString m_path;
};
