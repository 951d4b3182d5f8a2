#pragma once

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace zoomaloo {

// The main menu. Its start-up popups, tabs and store join with the menu work; the run already
// relies on the flags below.
class MenuManager : public engine::Behaviour<MenuManager> {
  public:
    static inline engine::WorldInstance<MenuManager> instance;
    // Survives the reload within its world: the menu starts a run at once when it comes back.
    static inline engine::WorldValue<bool, struct ShouldStartDirectlyTag> shouldStartDirectly;

    bool isPauseClicked = false;

    void onCreate() override { instance.take(*this); }
    void start() override;
    void onDestroy() override { instance.release(*this); }
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
