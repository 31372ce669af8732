#pragma once

#include "itemtext.h"

#include <cstdint>

// The texts of one entry by field number (0 to 31), where only the fields that hold a text take
// room: an action entry of a browse list fills seven or eight of its eighteen text fields, a
// caption entry one. The present fields' texts lie in one array, in field order; a bit per field
// says which are present.
class ItemTexts {
public:
    static constexpr int kMaxFields = 32;

    ItemTexts() = default;
    ItemTexts(const ItemTexts& other);
    ItemTexts(ItemTexts&& other) noexcept;
    ItemTexts& operator=(const ItemTexts& other);
    ItemTexts& operator=(ItemTexts&& other) noexcept;
    ~ItemTexts();

    // The field's text; the empty text when the field holds none.
    const ItemText& get(int field) const { return has(field) ? m_slots[index(field)] : empty(); }
    bool has(int field) const { return (m_mask & bit(field)) != 0; }
    std::uint32_t mask() const { return m_mask; }

    // Sets one field; an empty text removes it.
    void set(int field, ItemText text);

    // Makes exactly the fields of `mask` present, with one allocation at most: fields that stay
    // keep their texts, new ones start empty, the others are freed. For a writer that knows all
    // of a line's fields before it writes them.
    void reshape(std::uint32_t mask);
    // A present field's text, to write in place; the field must be present (reshape).
    ItemText& slot(int field) { return m_slots[index(field)]; }

    // Heap bytes: the array (requested size) and the blocks of long texts, each counted in
    // full even when shared.
    std::size_t heapBytes() const;

    friend bool operator==(const ItemTexts& a, const ItemTexts& b);

private:
    static std::uint32_t bit(int field) { return std::uint32_t{1} << field; }
    // Bits set, inline: without a processor baseline that has a population count instruction,
    // std::popcount is a library call, and every field read counts bits.
    static int bits(std::uint32_t x) {
        x = x - ((x >> 1) & 0x55555555u);
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0Fu;
        return static_cast<int>((x * 0x01010101u) >> 24);
    }
    int index(int field) const { return bits(m_mask & (bit(field) - 1)); }
    int count() const { return bits(m_mask); }
    static const ItemText& empty();
    void clear() noexcept;

    ItemText* m_slots = nullptr;
    std::uint32_t m_mask = 0;
};
