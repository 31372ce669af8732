/*
 * Turns UTF-8 bytes into a one-word text and manages the counted blocks that longer texts need.
 * Construction from bytes goes through assign, which picks the empty, inline or block form by
 * length alone. Copies share a block, so overwrite writes in place only after isDetached has found
 * a single owner.
 */
#include "itemtext.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <new>

namespace {

// Appends `bytes` at `out`; an empty view may have no data pointer at all.
char* put(char* out, std::string_view bytes) {
    if (!bytes.empty()) {
        std::memcpy(out, bytes.data(), bytes.size());
    }
    return out + bytes.size();
}

} // namespace

ItemText::Block* ItemText::Block::make(std::size_t capacity) {
    void* memory = ::operator new(sizeof(Block) + capacity);
    return new (memory) Block{{1}, 0, static_cast<std::uint32_t>(capacity)};
}

ItemText::ItemText(std::string_view utf8) {
    assign({}, utf8);
}

ItemText::ItemText(std::string_view prefix, std::string_view utf8) {
    assign(prefix, utf8);
}

ItemText ItemText::fromString(QStringView text) {
    if (text.isEmpty()) {
        return {};
    }
    const QByteArray utf8 = text.toUtf8();
    return ItemText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

ItemText& ItemText::operator=(const ItemText& other) noexcept {
    if (m_word != other.m_word) {
        // The copy takes its reference before the old block is released, then hands it over:
        // zeroing its word keeps its destructor from dropping the count again.
        ItemText copy(other);
        release();
        m_word = copy.m_word;
        copy.m_word = 0;
    }
    return *this;
}

ItemText& ItemText::operator=(ItemText&& other) noexcept {
    if (this != &other) {
        release();
        m_word = other.m_word;
        other.m_word = 0;
    }
    return *this;
}

QString ItemText::toString() const {
    const std::string_view bytes = view();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool ItemText::isDetached() const {
    return !isBlock() || block()->refs.load(std::memory_order_acquire) == 1;
}

std::size_t ItemText::blockBytes() const {
    return isBlock() ? sizeof(Block) + block()->capacity : 0;
}

bool ItemText::overwrite(std::string_view prefix, std::string_view utf8) {
    const std::size_t needed = prefix.size() + utf8.size();
    // Seven bytes or fewer are refused even though they would fit: short texts belong in the
    // handle, and isEmpty knows an empty text only by a word of 0.
    if (!isBlock() || needed <= kInlineBytes || !isDetached() || block()->capacity < needed) {
        return false;
    }
    Block* b = block();
    put(put(b->bytes(), prefix), utf8);
    b->size = static_cast<std::uint32_t>(needed);
    return true;
}

// Sets the word without releasing an earlier block, so the handle must not own one yet, as in the
// constructors.
void ItemText::assign(std::string_view prefix, std::string_view utf8) {
    const std::size_t needed = prefix.size() + utf8.size();
    if (needed == 0) {
        m_word = 0;
        return;
    }
    if (needed <= kInlineBytes) {
        // For "abc" the low byte is 1 | (3 << 1) = 7 and the letters follow it. Unused bytes stay
        // zero, so equal short texts have equal words.
        std::uint64_t word = kInlineTag | (static_cast<std::uint64_t>(needed) << 1);
        put(put(reinterpret_cast<char*>(&word) + 1, prefix), utf8);
        m_word = word;
        return;
    }
    Block* b = Block::make(needed);
    put(put(b->bytes(), prefix), utf8);
    b->size = static_cast<std::uint32_t>(needed);
    m_word = std::bit_cast<std::uintptr_t>(b);
}

void ItemText::releaseBlock() noexcept {
    Block* b = block();
    // fetch_sub returns the count before the subtraction, so 1 means this was the last owner.
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~Block();
        ::operator delete(b);
    }
    m_word = 0;
}
