#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zoomaloo {

// Characters (code points) in a UTF-8 text; a stray byte counts as one.
[[nodiscard]] std::size_t codePointCount(std::string_view text);

// A name as the leaderboard icon shows it: at most `maxLength` characters, cut by code points
// (never inside one) and followed by "..." when it was longer.
[[nodiscard]] std::string cutName(std::string_view name, std::size_t maxLength);

// Why a player name is refused, or Ok: a space anywhere, empty or white-space only -> Invalid;
// two characters or fewer -> TooShort.
enum class NameCheck { Ok, Invalid, TooShort };
[[nodiscard]] NameCheck checkPlayerName(std::string_view name);

}  // namespace zoomaloo
