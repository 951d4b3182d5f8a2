#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace zoomaloo {

// A pair of tab images: selecting shows the first as chosen and the second as not.
class ChangeMenuTabs : public engine::Behaviour<ChangeMenuTabs> {
  public:
    engine::Image* selectedSR = nullptr;
    engine::Image* nonSelectedSR = nullptr;
    std::string selected = "ui/tab_selected";
    std::string nonselected = "ui/tab_unselected";

    void SelectedTab();
    void NonSelectedTab();
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
