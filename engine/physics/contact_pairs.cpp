/*
 * Stores pairs in a power-of-two array with linear probing, so a bit mask wraps the index. At
 * least half the slots stay unused, which is what ends the probe loops. Inserting may reallocate
 * the array and erasing shifts entries, so an Entry pointer or reference must not be kept across
 * either. The key is ordered: (a, b) and (b, a) are different pairs.
 */
#include "engine/physics/contact_pairs.h"

namespace engine {

namespace {
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}
}  // namespace

ContactPairs::ContactPairs(std::size_t capacity) {
    std::size_t c = 16;
    while (c < capacity)
        c *= 2;
    entries_.resize(c);
}

std::size_t ContactPairs::slotOf(std::uint64_t a, std::uint64_t b) const {
    return mix(a, b) & (entries_.size() - 1);
}

ContactPairs::Entry* ContactPairs::find(std::uint64_t a, std::uint64_t b) {
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = slotOf(a, b);; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        if (!e.used) return nullptr;
        if (e.a == a && e.b == b) return &e;
    }
}

ContactPairs::Entry& ContactPairs::findOrInsert(std::uint64_t a, std::uint64_t b, bool& inserted) {
    if (Entry* e = find(a, b)) {
        inserted = false;
        return *e;
    }
    // With 16 slots the eighth pair still fits (16 > 16 is false); the ninth doubles the table to
    // 32.
    if ((size_ + 1) * 2 > entries_.size()) grow();
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = slotOf(a, b);
    while (entries_[i].used)
        i = (i + 1) & mask;
    entries_[i] = Entry{};
    entries_[i].a = a;
    entries_[i].b = b;
    entries_[i].used = true;
    ++size_;
    inserted = true;
    return entries_[i];
}

void ContactPairs::erase(std::uint64_t a, std::uint64_t b) {
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = slotOf(a, b);
    while (entries_[i].used && !(entries_[i].a == a && entries_[i].b == b))
        i = (i + 1) & mask;
    if (!entries_[i].used) return;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask; entries_[j].used; j = (j + 1) & mask) {
        const std::size_t home = slotOf(entries_[j].a, entries_[j].b);
        // An entry may move back only if its home does not lie cyclically in (hole, j], or its own
        // probe would start past it. With hole 3 and j 5, home 2 moves and home 4 stays. The
        // second case is j wrapped past the end.
        const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            entries_[hole] = entries_[j];
            hole = j;
        }
    }
    entries_[hole] = Entry{};
    --size_;
}

void ContactPairs::clear() {
    for (Entry& e : entries_)
        e = Entry{};
    size_ = 0;
}

void ContactPairs::grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    size_ = 0;
    for (const Entry& e : old) {
        if (!e.used) continue;
        bool inserted = false;
        // findOrInsert recounts size_ and sets just the key; the assignment brings over the
        // counters and flags.
        findOrInsert(e.a, e.b, inserted) = e;
    }
}

}  // namespace engine
