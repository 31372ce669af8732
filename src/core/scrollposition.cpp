/*
 * Both the setters and callers with all three values go through one comparing update, so
 * positionChanged fires once per real change, after every field is stored, and never for equal
 * values.
 */
#include "scrollposition.h"

void ScrollPosition::setOffset(double offset) {
    update(offset, m_minExtent, m_maxExtent);
}

void ScrollPosition::setMinExtent(double minExtent) {
    update(m_offset, minExtent, m_maxExtent);
}

void ScrollPosition::setMaxExtent(double maxExtent) {
    update(m_offset, m_minExtent, maxExtent);
}

void ScrollPosition::update(double offset, double minExtent, double maxExtent) {
    if (offset == m_offset && minExtent == m_minExtent && maxExtent == m_maxExtent) {
        return;
    }
    m_offset = offset;
    m_minExtent = minExtent;
    m_maxExtent = maxExtent;
    emit positionChanged();
}
