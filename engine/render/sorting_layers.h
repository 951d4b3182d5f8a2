#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers drawn back to front in the order listed. Unknown names draw in "Default".
class SortingLayers {
  public:
    SortingLayers() : names_{"Background", "Default", "Foreground", "UI"} {}

    // Replaces the order (back to front); "Default" is appended if missing.
    void setLayers(std::vector<std::string> backToFront) {
        names_ = std::move(backToFront);
        if (index(kDefault) < 0) names_.emplace_back(kDefault);
        ++version_;
    }
    // Adds a layer in front of all others (no-op if it exists); returns its order.
    int define(std::string_view name) {
        if (int i = index(name); i >= 0) return i;
        names_.emplace_back(name);
        ++version_;
        return static_cast<int>(names_.size()) - 1;
    }
    // Drawing order of a layer: higher draws later (in front).
    [[nodiscard]] int order(std::string_view name) const {
        const int i = index(name);
        return i >= 0 ? i : index(kDefault);
    }
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }
    // Rises with every change, so renderers can cache their resolved order.
    [[nodiscard]] unsigned version() const { return version_; }

  private:
    static constexpr std::string_view kDefault = "Default";

    [[nodiscard]] int index(std::string_view name) const {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> names_;
    unsigned version_ = 1;
};

}  // namespace engine
