/*
 * Maps the marker found in an icon text to a button look.
 */
#include "powersymbol.h"

#include <core/protocol.h>

PowerSymbol PowerSymbol::forIcon(const QString& icon) {
    if (icon.contains(Protocol::Marker::powerGreen)) {
        return {Look::GlowingRound};
    }
    if (icon.contains(Protocol::Marker::powerBlue)) {
        return {Look::FaintSquare};
    }
    if (icon.contains(Protocol::Marker::powerGray)) {
        return {Look::LightSquare};
    }
    // No marker found: the same look as a default PowerSymbol.
    return {Look::FaintRound};
}
