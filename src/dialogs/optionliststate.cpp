/*
 * Holds the options copied in when the list opens, moves a highlight through them and reports one
 * choice per opening.
 */
#include "optionliststate.h"

#include <algorithm>

void OptionListState::openWith(const QStringList& options, int current) {
    m_open = true;
    m_options = options;
    m_current = current;
    // With nothing chosen (-1) the highlight starts on the first row.
    m_highlighted = std::max(0, current);
    emit changed();
}

void OptionListState::choose(int position) {
    if (!m_open || position < 0 || position >= m_options.size()) {
        return;
    }
    // Closing comes before the signals, so handlers find the list closed and a repeated choose is
    // ignored.
    m_open = false;
    emit changed();
    emit chosen(position);
}

void OptionListState::moveHighlight(int delta) {
    if (m_options.isEmpty()) {
        return;
    }
    m_highlighted = std::clamp(m_highlighted + delta, 0, int(m_options.size()) - 1);
    emit changed();
}

void OptionListState::chooseHighlighted() {
    choose(m_highlighted);
}

void OptionListState::cancel() {
    if (!m_open) {
        return;
    }
    m_open = false;
    emit changed();
}
