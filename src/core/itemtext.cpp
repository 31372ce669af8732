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

// The header of a long text; its bytes follow it.
struct ItemText::Block {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    std::uint32_t capacity;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }

    static Block* make(std::size_t capacity) {
        void* memory = ::operator new(sizeof(Block) + capacity);
        return new (memory) Block{{1}, 0, static_cast<std::uint32_t>(capacity)};
    }
};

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

ItemText::ItemText(const ItemText& other) noexcept : m_word(other.m_word) {
    if (isBlock()) {
        block()->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

ItemText& ItemText::operator=(const ItemText& other) noexcept {
    if (m_word != other.m_word) {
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

ItemText::Block* ItemText::block() const {
    return std::bit_cast<Block*>(static_cast<std::uintptr_t>(m_word));
}

std::size_t ItemText::size() const {
    if (m_word == 0) {
        return 0;
    }
    if ((m_word & kInlineTag) != 0) {
        return static_cast<std::size_t>((m_word >> 1) & 7u);
    }
    return block()->size;
}

std::string_view ItemText::view() const {
    if (m_word == 0) {
        return {};
    }
    if ((m_word & kInlineTag) != 0) {
        return {reinterpret_cast<const char*>(&m_word) + 1,
                static_cast<std::size_t>((m_word >> 1) & 7u)};
    }
    const Block* b = block();
    return {reinterpret_cast<const char*>(b + 1), b->size};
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
    if (!isBlock() || needed <= kInlineBytes || !isDetached() || block()->capacity < needed) {
        return false;
    }
    Block* b = block();
    put(put(b->bytes(), prefix), utf8);
    b->size = static_cast<std::uint32_t>(needed);
    return true;
}

void ItemText::assign(std::string_view prefix, std::string_view utf8) {
    const std::size_t needed = prefix.size() + utf8.size();
    if (needed == 0) {
        m_word = 0;
        return;
    }
    if (needed <= kInlineBytes) {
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

void ItemText::release() noexcept {
    if (!isBlock()) {
        return;
    }
    Block* b = block();
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~Block();
        ::operator delete(b);
    }
    m_word = 0;
}
