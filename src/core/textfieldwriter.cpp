#include "textfieldwriter.h"

#include <charconv>

namespace {

bool holds(const ItemText& text, std::string_view prefix, std::string_view utf8) {
    const std::string_view bytes = text.view();
    if (bytes.size() != prefix.size() + utf8.size()) {
        return false;
    }
    return (prefix.empty() || bytes.starts_with(prefix)) && bytes.ends_with(utf8);
}

} // namespace

void TextFieldWriter::write(ItemText& field, int member, std::string_view utf8,
                            std::string_view prefix) {
    const std::size_t needed = prefix.size() + utf8.size();
    if (needed == 0) {
        field = ItemText();
        return;
    }
    // A fresh entry's fields are empty: nothing to compare or to write over.
    if (!field.isEmpty() && (holds(field, prefix, utf8) || field.overwrite(prefix, utf8))) {
        return;
    }
    ItemText& last = m_last[static_cast<std::size_t>(member)];
    if (holds(last, prefix, utf8)) {
        field = last;
        return;
    }
    field = ItemText(prefix, utf8);
    // A short text costs nothing to repeat; a long one is not kept alive here.
    if (needed <= ItemText::kInlineBytes || utf8.size() > kSharedTextBytes ||
        prefix.size() > kSharedTextBytes) {
        return;
    }
    last = field;
}

ItemText TextFieldWriter::decimal(int value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return ItemText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}
