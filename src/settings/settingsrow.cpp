#include "settingsrow.h"

SettingsRow::SettingsRow(Kind kind, Lookup lookup, QObject* parent)
    : QObject(parent), m_kind(kind), m_lookup(std::move(lookup)) {}

void SettingsRow::refresh() {
    m_item = m_lookup();
    // A choice lookup answers an empty item when the window has none: no options, no row.
    if (m_kind == Kind::Choice) {
        // A choice without options, or whose `selected` lies outside them, has no value to
        // show: no drop-down rather than a wrong option.
        m_options = m_item ? m_item->choices() : QStringList();
        const bool inRange = m_item && m_item->selected >= 0 && m_item->selected < m_options.size();
        m_selected = inRange ? m_item->selected : -1;
        m_shown = inRange;
    } else {
        m_options.clear();
        m_selected = -1;
        m_shown = m_item != nullptr;
    }
    emit changed();
}

void SettingsRow::choose(int option) {
    if (m_shown && m_choose && option >= 0 && option < m_options.size()) {
        m_choose(*this, option);
    }
}

void SettingsRow::toggle(bool on) {
    if (m_shown && m_toggle) {
        m_toggle(*this, on);
    }
}

void SettingsRow::press() {
    if (m_shown && m_toggle) {
        m_toggle(*this, true);
    }
}
