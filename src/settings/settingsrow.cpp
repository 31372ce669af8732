#include "settingsrow.h"

SettingsRow::SettingsRow(Lookup lookup, QObject* parent)
    : QObject(parent), m_lookup(std::move(lookup)) {}

void SettingsRow::refresh() {
    m_item = m_lookup();
    if (m_item && m_item->isKind(ChoralinkItemType::Choice)) {
        m_options = m_item->choices();
        // A choice without options, or whose `selected` lies outside them, has no value to
        // show: no drop-down rather than a wrong option.
        const bool inRange = m_item->selected >= 0 && m_item->selected < m_options.size();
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
