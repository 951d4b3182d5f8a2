#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Named object layers (up to 32) and which pairs of layers collide. Layer 0 is "Default".
class Layers {
  public:
    static constexpr int kCount = 32;

    Layers() {
        names_[0] = "Default";
        collides_.fill(0xFFFFFFFFu);
    }

    // Returns the layer's index, giving the name the first free index if it is new (-1: full).
    int define(std::string_view name) {
        if (int i = index(name); i >= 0) return i;
        for (int i = 1; i < kCount; ++i) {
            if (names_[static_cast<std::size_t>(i)].empty()) {
                names_[static_cast<std::size_t>(i)] = std::string(name);
                return i;
            }
        }
        return -1;
    }
    [[nodiscard]] int index(std::string_view name) const {
        for (int i = 0; i < kCount; ++i)
            if (names_[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    }
    [[nodiscard]] const std::string& name(int i) const {
        return names_[static_cast<std::size_t>(i & 31)];
    }
    // Mask of the named layers, for ray casts; unknown names add nothing.
    [[nodiscard]] std::uint32_t mask(std::initializer_list<std::string_view> names) const {
        std::uint32_t m = 0;
        for (auto n : names)
            if (int i = index(n); i >= 0) m |= 1u << i;
        return m;
    }
    void setCollision(int a, int b, bool collide) {
        auto set = [&](int x, int y) {
            auto& row = collides_[static_cast<std::size_t>(x)];
            row = collide ? (row | (1u << y)) : (row & ~(1u << y));
        };
        set(a, b);
        set(b, a);
    }
    [[nodiscard]] bool collides(int a, int b) const {
        return (collides_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
    }
    [[nodiscard]] std::uint32_t collisionMask(int layer) const {
        return collides_[static_cast<std::size_t>(layer & 31)];
    }

  private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> collides_{};
};

}  // namespace engine
