/*
 * Stores the new text before select() clamps against its length. Setting an equal text again sends
 * no textChanged but still moves the cursor to the end, dropping any selection.
 */
#include "textentrystate.h"

#include <algorithm>

void TextEntryState::setText(const QString& text) {
    const bool textChange = text != m_text;
    m_text = text;
    select(int(m_text.size()), int(m_text.size()));
    if (textChange) {
        emit textChanged();
    }
}

void TextEntryState::select(int start, int end) {
    const int length = int(m_text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == m_selectionStart && end == m_selectionEnd) {
        return;
    }
    m_selectionStart = start;
    m_selectionEnd = end;
    emit selectionChanged();
}
