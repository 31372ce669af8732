/*
 * Ties one control number to the player footer: the getters and the tap pass m_control on and
 * nothing is cached, so the footer has to outlive this object.
 */
#include "transportcontrol.h"

#include "playerfooterstate.h"

TransportControl::TransportControl(PlayerFooterState& footer, int control, QObject* parent)
    : QObject(parent), m_footer(footer), m_control(control) {
    // Each footer change is passed on, even when this control's own values stayed the same.
    connect(&footer, &PlayerFooterState::changed, this, &TransportControl::changed);
}

QString TransportControl::glyph() const {
    return m_footer.glyph(m_control);
}

bool TransportControl::usesIconFont() const {
    return m_footer.usesIconFont(m_control);
}

bool TransportControl::enabled() const {
    return m_footer.isEnabled(m_control);
}

bool TransportControl::highlighted() const {
    return m_footer.isHighlighted(m_control);
}

QString TransportControl::tooltip() const {
    return m_footer.tooltip(m_control);
}

void TransportControl::tap() {
    m_footer.tap(m_control);
}
