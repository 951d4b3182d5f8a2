#pragma once

#include <functional>
#include <string>

namespace app {

// Opens a web address in the player's browser through the desktop's opener, without a shell:
// the address is one argument, never interpreted. The opener is xdg-open, or the program named
// by ZOO_BROWSER_OPENER when that is set (tests point it at a command that fails). Only http
// and https addresses are opened. `notOpened` is called, once, from any thread, when the page
// could not be shown: the address is refused, the opener cannot start, or it exits with a
// failure (xdg-open does when no browser is found). The address is never logged: a login's
// page carries its state.
void openInBrowser(const std::string& address, std::function<void()> notOpened);

// The opener program openInBrowser starts.
[[nodiscard]] std::string browserOpener();

}  // namespace app
