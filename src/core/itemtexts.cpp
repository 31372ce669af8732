/*
 * Keeps an entry's texts in an array with slots only for the fields that have one, and a bit mask
 * telling which those are. set changes the mask through reshape, which builds a new array in
 * ascending field order. The mask also determines the array's length, so the two must change
 * together.
 */
#include "itemtexts.h"

#include <bit>
#include <memory>
#include <utility>

namespace {

// Raw arrays without the array-new cookie: an entry's texts are the bytes of a long window.
ItemText* allocate(int count) {
    return count == 0 ? nullptr : std::allocator<ItemText>().allocate(std::size_t(count));
}

void destroy(ItemText* array, int count) noexcept {
    if (array == nullptr) {
        return;
    }
    std::destroy_n(array, count);
    std::allocator<ItemText>().deallocate(array, std::size_t(count));
}

} // namespace

ItemTexts::ItemTexts(const ItemTexts& other)
    : m_slots(allocate(other.count())), m_mask(other.m_mask) {
    std::uninitialized_copy_n(other.m_slots, other.count(), m_slots);
}

ItemTexts::ItemTexts(ItemTexts&& other) noexcept
    : m_slots(std::exchange(other.m_slots, nullptr)), m_mask(std::exchange(other.m_mask, 0)) {}

ItemTexts& ItemTexts::operator=(const ItemTexts& other) {
    if (this != &other) {
        // Copying first means that a failed allocation leaves this table as it was.
        ItemTexts copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ItemTexts& ItemTexts::operator=(ItemTexts&& other) noexcept {
    if (this != &other) {
        clear();
        m_slots = std::exchange(other.m_slots, nullptr);
        m_mask = std::exchange(other.m_mask, 0);
    }
    return *this;
}

ItemTexts::~ItemTexts() {
    clear();
}

void ItemTexts::clear() noexcept {
    destroy(m_slots, count());
    m_slots = nullptr;
    m_mask = 0;
}

const ItemText& ItemTexts::empty() {
    static const ItemText none;
    return none;
}

// The text comes by value, so one taken from this very table stays alive while reshape replaces
// the array. An empty text gives up the field's slot.
void ItemTexts::set(int field, ItemText text) {
    if (text.isEmpty()) {
        if (has(field)) {
            reshape(m_mask & ~bit(field));
        }
        return;
    }
    if (!has(field)) {
        reshape(m_mask | bit(field));
    }
    slot(field) = std::move(text);
}

void ItemTexts::reshape(std::uint32_t mask) {
    if (mask == m_mask) {
        return;
    }
    const int newCount = bits(mask);
    ItemText* array = allocate(newCount);
    if (m_mask == 0) {
        // A fresh entry's table: every field starts empty.
        std::uninitialized_value_construct_n(array, newCount);
    } else {
        int to = 0;
        // Lowest bit first: going from fields 0 and 3 (mask 9) to 0, 1 and 3 (mask 11), the old
        // texts move to positions 0 and 2 and position 1 starts empty. has and slot still need the
        // old mask here.
        for (std::uint32_t rest = mask; rest != 0; rest &= rest - 1) {
            const int field = std::countr_zero(rest);
            if (has(field)) {
                new (array + to) ItemText(std::move(slot(field)));
            } else {
                new (array + to) ItemText();
            }
            ++to;
        }
    }
    // Moved-out slots are empty by now, so only the text of a dropped field is released. count()
    // must still give the old length, hence the mask is stored last.
    destroy(m_slots, count());
    m_slots = array;
    m_mask = mask;
}

std::size_t ItemTexts::heapBytes() const {
    std::size_t bytes = std::size_t(count()) * sizeof(ItemText);
    for (int i = 0; i < count(); ++i) {
        // A block shared by several texts is counted in full for each of them.
        bytes += m_slots[i].blockBytes();
    }
    return bytes;
}

bool operator==(const ItemTexts& a, const ItemTexts& b) {
    // With equal masks, the same position means the same field in both arrays.
    if (a.m_mask != b.m_mask) {
        return false;
    }
    for (int i = 0; i < a.count(); ++i) {
        if (!(a.m_slots[i] == b.m_slots[i])) {
            return false;
        }
    }
    return true;
}
