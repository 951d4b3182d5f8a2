/*
 * Accepts a text only if it has at most 254 characters and one regular expression, built on the
 * first call, matches all of it.
 */
#include "game/shell/email_check.h"

#include <regex>
#include <string>

namespace zoomaloo {

bool isEmailAddress(std::string_view text) {
    static const std::regex pattern(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$)");
    if (text.size() > 254) return false;
    return std::regex_match(std::string(text), pattern);
}

}  // namespace zoomaloo
