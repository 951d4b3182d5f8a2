#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Open-addressing table of touching collider pairs, keyed by the two colliders' handle keys
// (smaller first). Box2D reports one contact per fixture pair, and a collider can have several
// fixtures (capsules, chains, concave polygons): the table counts them so that a pair enters once
// and exits once. Grows by doubling; steady play touches no allocator.
class ContactPairs {
  public:
    struct Entry {
        std::uint64_t a = 0, b = 0;
        int contacts = 0;      // Box2D contacts touching
        bool overlap = false;  // found by the kinematic overlap pass
        bool trigger = false;  // kind decided when the pair entered
        bool ending = false;   // reached zero; the exit is decided later
        bool soft = false;     // ended by a body type change: wait one step for a re-touch
        std::uint32_t overlapStep = 0;
        std::uint32_t softStep = 0;
        std::uint32_t overlapGrace = 0;  // a stale overlap before this step ends softly
        bool used = false;

        [[nodiscard]] int total() const { return contacts + (overlap ? 1 : 0); }
    };

    explicit ContactPairs(std::size_t capacity = 1024);

    // Null when absent.
    [[nodiscard]] Entry* find(std::uint64_t a, std::uint64_t b);
    // Inserts an empty entry when absent; `inserted` tells which.
    Entry& findOrInsert(std::uint64_t a, std::uint64_t b, bool& inserted);
    void erase(std::uint64_t a, std::uint64_t b);
    void clear();
    [[nodiscard]] std::size_t size() const { return size_; }

  private:
    [[nodiscard]] std::size_t slotOf(std::uint64_t a, std::uint64_t b) const;
    void grow();

    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

}  // namespace engine
