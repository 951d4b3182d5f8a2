#pragma once

#include <string_view>

namespace zoomaloo {

// Whether the whole text is one ordinary e-mail address: a local part of letters, digits and
// ! # $ % & ' * + / = ? ^ _ ` { | } ~ - (dot-separated runs), an at sign, and two or more
// dot-separated domain labels of letters, digits and inner hyphens. Letters of either case;
// no spaces anywhere.
[[nodiscard]] bool isEmailAddress(std::string_view text);

}  // namespace zoomaloo
