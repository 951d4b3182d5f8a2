#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

class ImageChanger;

// Lets the re-skinnable sprites of an object made during a run (the Hoofling's copy) follow
// later theme changes: at start they join the theme applier of the object named `applier`
// (the backdrop's), and leave it when the object goes.
class JoinThemeApplier : public engine::Behaviour<JoinThemeApplier> {
  public:
    std::string applier = "Parallax";

    void start() override;
    void onDestroy() override;

  private:
    engine::GameObject* joined_ = nullptr;
    // The sprites that joined, kept so that leaving never walks a tree being destroyed.
    std::vector<ImageChanger*> mine_;
};

}  // namespace zoomaloo
