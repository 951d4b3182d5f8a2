#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server::text {

// A display name made ready for storage: NFKC-normalised and trimmed, and its confusable
// skeleton (Unicode TS #39, taken again over its case fold), which must be unique like the name, so
// that "Аnn" with a Cyrillic А cannot pass for "Ann".
struct DisplayName {
    std::string name;
    std::string skeleton;
};

// The normalised name, or the reason it is refused: not UTF-8, a control, format (bidi,
// zero-width), private-use, unassigned or otherwise invisible character, or what
// displayNameProblem refuses.
struct DisplayNameCheck {
    std::optional<DisplayName> ok;
    std::string problem;
};
[[nodiscard]] DisplayNameCheck checkDisplayName(std::string_view raw);

}  // namespace server::text
