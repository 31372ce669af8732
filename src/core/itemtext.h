#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One text of a server entry, kept as the UTF-8 it arrived in, in eight bytes.
//
// A long window holds ten thousand entries of a dozen texts each, so the form of a text decides
// the window's memory and the time its fresh pages take to fault in:
// - a text of up to seven bytes (positions, states, flags) lives in the handle itself;
// - a longer one lives in a block of its own with a reference count, so that equal texts of many
//   entries (states, types, shared commands) are one block;
// - UTF-8 is what the wire carries and what the decoder has validated: storing it is a copy,
//   and it takes half the bytes of UTF-16 for the mostly ASCII commands and addresses.
// Readers get a QString when they ask (`toString`), which the views do for the entries they
// show.
class ItemText {
public:
    // Longest text held in the handle itself.
    static constexpr std::size_t kInlineBytes = 7;

    ItemText() = default;
    // The bytes must be valid UTF-8 (the decoder's output, or a QString's conversion).
    explicit ItemText(std::string_view utf8);
    // prefix + utf8 as one text, without building it first.
    ItemText(std::string_view prefix, std::string_view utf8);
    static ItemText fromString(QStringView text);

    ItemText(const ItemText& other) noexcept : m_word(other.m_word) {
        if (isBlock()) {
            block()->refs.fetch_add(1, std::memory_order_relaxed);
        }
    }
    ItemText(ItemText&& other) noexcept : m_word(other.m_word) { other.m_word = 0; }
    ItemText& operator=(const ItemText& other) noexcept;
    ItemText& operator=(ItemText&& other) noexcept;
    ~ItemText() {
        if (isBlock()) {
            releaseBlock();
        }
    }

    bool isEmpty() const { return m_word == 0; }
    std::size_t size() const { return view().size(); }
    // The bytes; for a short text they lie inside this handle, so the view lasts only as long
    // as the handle is neither changed nor destroyed.
    std::string_view view() const {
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
    QString toString() const;

    // Overwrites the text with prefix + utf8 in place when this handle is the only owner of a
    // block large enough; returns false (and changes nothing) otherwise. Neither view may point
    // into this text.
    bool overwrite(std::string_view prefix, std::string_view utf8);
    // Whether both handles share one block (equal texts written once and shared).
    bool sharesBlockWith(const ItemText& other) const {
        return isBlock() && m_word == other.m_word;
    }
    // Whether this handle is the only owner of its text (always so for a short text).
    bool isDetached() const;
    // Heap bytes of the block (requested size), 0 for an empty or short text.
    std::size_t blockBytes() const;

    friend bool operator==(const ItemText& a, const ItemText& b) {
        return a.m_word == b.m_word || a.view() == b.view();
    }
    friend bool operator==(const ItemText& a, std::string_view b) { return a.view() == b; }

private:
    // The header of a long text; its bytes follow it.
    struct Block {
        std::atomic<std::uint32_t> refs;
        std::uint32_t size;
        std::uint32_t capacity;

        char* bytes() { return reinterpret_cast<char*>(this + 1); }
        static Block* make(std::size_t capacity);
    };

    // A block pointer is aligned, so its lowest bit is 0; a short text sets it, keeps its
    // length in bits 1 to 3 and its bytes in the upper seven bytes of the word (on a
    // little-endian machine the first byte of the word in memory is the tag byte).
    static_assert(std::endian::native == std::endian::little, "short texts need little-endian");
    static constexpr std::uint64_t kInlineTag = 1;

    bool isBlock() const { return m_word != 0 && (m_word & kInlineTag) == 0; }
    Block* block() const { return std::bit_cast<Block*>(static_cast<std::uintptr_t>(m_word)); }
    void assign(std::string_view prefix, std::string_view utf8);
    void release() noexcept {
        if (isBlock()) {
            releaseBlock();
        }
    }
    void releaseBlock() noexcept;

    std::uint64_t m_word = 0;
};

static_assert(sizeof(ItemText) == 8);
