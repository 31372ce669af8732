#pragma once

#include <QString>

// How the power button looks for a room or zone, chosen by the `icon` text of its entry. The
// first marker found in the order green, blue, gray decides, so an icon naming two of them
// takes the first.
struct PowerSymbol {
    enum class Look { GlowingRound, FaintSquare, LightSquare, FaintRound };

    Look look = Look::FaintRound;

    static PowerSymbol forIcon(const QString& icon);

    bool square() const { return look == Look::FaintSquare || look == Look::LightSquare; }
    // Drawn in the theme's light primary colour; otherwise white at 45 % opacity.
    bool lit() const { return look == Look::GlowingRound || look == Look::LightSquare; }
    bool glow() const { return look == Look::GlowingRound; }
};
