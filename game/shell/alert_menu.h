#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

// The general alert dialog: a title, a text and a close button that hides it.
class AlertMenu : public engine::Behaviour<AlertMenu> {
  public:
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::GameObject* closeButton = nullptr;

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // Sets both texts and shows the dialog (with a pop-in).
    void ShowMenu(const std::string& title, const std::string& description);
    void Close();
};

}  // namespace zoomaloo
