#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class OpenResult {
    Opened = 0,
    Refused = 1,  // not an http(s) or mailto address
    Failed = 2,   // the opener could not be started (or, when waited for, failed)
};

// Only web and mail addresses go to the desktop's opener; anything else (file:, javascript:,
// a bare path) is refused.
[[nodiscard]] bool isOpenableAddress(std::string_view address);

// A mailto: address with a percent-encoded subject and body.
[[nodiscard]] std::string mailDraftAddress(std::string_view to, std::string_view subject,
                                           std::string_view body);

// Hands the address to the opener program as one argument (no shell is involved, so no
// character of the address is interpreted). With `wait` the call blocks until the opener exits;
// otherwise the child is reaped in the background.
OpenResult openAddress(std::string_view address, const std::string& opener = "xdg-open",
                       bool wait = false);

}  // namespace engine
