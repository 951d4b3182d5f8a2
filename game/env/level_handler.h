#pragma once

#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

class ImageChanger;

// A theme applier: one per group of themed objects (the backdrop, a platform pool, the start
// ground). Re-applies the current theme to every sprite it lists.
class levelHandler : public engine::Behaviour<levelHandler> {
  public:
    std::vector<ImageChanger*> levelObj;

    // ExecuteChangeBG on every entry, in list order.
    void ChangeTheme();
    void remapReferences(const engine::CloneMap& map) override;
};

// Theme index of an environment: normal 0, otherwise environment + 4.
[[nodiscard]] constexpr int themeIndexOf(int environment) {
    return environment <= 0 ? 0 : environment + 4;
}

}  // namespace zoomaloo
