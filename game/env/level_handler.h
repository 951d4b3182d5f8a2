#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"

namespace framework {
class ObjectPooler;
}

namespace zoomaloo {

class ImageChanger;

// A theme applier: one per group of themed objects (the backdrop, a platform pool, the start
// ground). Re-applies the current theme to every sprite it lists. With a pool set, the sprites
// of the pool's copies are listed too, also those of copies the pool made after filling.
class levelHandler : public engine::Behaviour<levelHandler> {
  public:
    std::vector<ImageChanger*> levelObj;
    framework::ObjectPooler* pool = nullptr;

    // ExecuteChangeBG on every entry, in list order.
    void ChangeTheme();
    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    // Lists the re-skinnable sprites of pool copies not listed yet.
    void listPoolCopies();
    std::size_t listedCopies_ = 0;
};

// Theme index of an environment: normal 0, otherwise environment + 4.
[[nodiscard]] constexpr int themeIndexOf(int environment) {
    return environment <= 0 ? 0 : environment + 4;
}

}  // namespace zoomaloo
