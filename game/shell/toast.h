#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Text;
}

namespace zoomaloo {

// A short message at the bottom of the screen that fades after two seconds (in-game toasts).
class Toast : public engine::Behaviour<Toast> {
  public:
    engine::GameObject* panel = nullptr;
    engine::Text* message = nullptr;
    std::string lastMessage;

    void Show(const std::string& text);
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    // The pending hide: a message shown again before it fires gets its full time.
    engine::TweenId hide_ = engine::TweenId::None;
};

}  // namespace zoomaloo
