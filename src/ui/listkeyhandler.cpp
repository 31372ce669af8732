#include "listkeyhandler.h"
#include "keygesture.h"

#include <algorithm>

void ListKeyHandler::setCount(int count) {
    count = std::max(0, count);
    if (m_count != count) {
        m_count = count;
        emit layoutChanged();
    }
}

void ListKeyHandler::setColumns(int columns) {
    columns = std::max(1, columns);
    if (m_columns != columns) {
        m_columns = columns;
        emit layoutChanged();
    }
}

void ListKeyHandler::setPageRows(int rows) {
    rows = std::max(1, rows);
    if (m_pageRows != rows) {
        m_pageRows = rows;
        emit layoutChanged();
    }
}

std::optional<int> ListKeyHandler::target(int key, int current) const {
    const int last = m_count - 1;
    const int page = m_pageRows * m_columns;
    switch (key) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    case Qt::Key_Up:
        return current - m_columns;
    case Qt::Key_Down:
        // The last row may be short: Down from above its gap goes to the last card.
        return current / m_columns < last / m_columns ? std::min(last, current + m_columns)
                                                      : m_count;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Side by side only in a grid; a single column leaves them to the window.
        if (m_columns == 1) {
            return std::nullopt;
        }
        return current + (key == Qt::Key_Left ? -1 : 1);
    case Qt::Key_PageUp:
        return std::max(0, current - page);
    case Qt::Key_PageDown:
        return std::min(last, current + page);
    default:
        return std::nullopt;
    }
}

bool ListKeyHandler::handle(int key, int modifiers, int current) {
    const bool valid = current >= 0 && current < m_count;
    switch (KeyGesture::of(key, modifiers)) {
    case KeyGesture::Tap:
        if (valid) {
            emit activateRequested(current);
        }
        return true;
    case KeyGesture::Menu:
        if (valid) {
            emit menuRequested(current);
        }
        return true;
    case KeyGesture::NoGesture:
        break;
    }
    // Moving keys with a modifier belong to the window (Ctrl+Left is the previous title).
    if ((Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const std::optional<int> to = target(key, std::max(0, current));
    if (!to) {
        return false;
    }
    if (m_count == 0) {
        return true;
    }
    // A list whose current card is gone (or not set yet) starts again on its first one.
    const int row = valid ? *to : 0;
    if (row >= 0 && row < m_count && row != current) {
        emit moveRequested(row);
    }
    return true;
}
