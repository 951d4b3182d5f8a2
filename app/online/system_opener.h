#pragma once

#include <string>

namespace app {

// Opens a web address in the player's browser through the desktop's opener (xdg-open), without
// a shell: the address is one argument, never interpreted. Only http and https addresses are
// opened; false (logged) for anything else or when the opener cannot start.
bool openInBrowser(const std::string& address);

}  // namespace app
