#pragma once

#include "game/online/text_clipboard.h"

namespace app {

// The desktop clipboard through SDL; it needs the window's video subsystem, so a headless game
// has none (setText is false there).
class SdlClipboard final : public zoomaloo::TextClipboard {
  public:
    bool setText(const std::string& text) override;
};

}  // namespace app
