#pragma once

#include <string>

namespace zoomaloo {

// The desktop's clipboard, for a text the player takes to another program (the sign-in
// address). Provided by the application as a world service where it has one.
class TextClipboard {
  public:
    virtual ~TextClipboard() = default;
    // False when the text could not be put there (no window, the system refused).
    virtual bool setText(const std::string& text) = 0;
};

}  // namespace zoomaloo
