#pragma once

#include <optional>
#include <string_view>

#include "game/online/backend_manager.h"

namespace zoomaloo {

// Reads the "GameData" user-data value: a JSON object whose "fanCount" is a whole number that
// fits 32 bits and is not negative. Anything else (not JSON, another shape, a fraction, a huge
// number) is logged once with the text and gives nothing, so the record in memory stays.
[[nodiscard]] std::optional<GameData> readGameData(std::string_view text);

}  // namespace zoomaloo
