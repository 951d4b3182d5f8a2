#pragma once

#include "engine/core/component.h"

namespace zoomaloo {

// The main menu. Its start-up popups, tabs and store join with the menu work; the run already
// relies on the flags below.
class MenuManager : public engine::Behaviour<MenuManager> {
  public:
    static MenuManager* instance;
    // Survives the reload: the menu starts a run at once when it comes back.
    static bool shouldStartDirectly;

    bool isPauseClicked = false;

    void onCreate() override { instance = this; }
    void start() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void inspect(engine::Inspector& inspector) override;
};

}  // namespace zoomaloo
