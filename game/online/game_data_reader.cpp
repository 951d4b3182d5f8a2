/*
 * Turns the stored text into a GameData in stages: parse, find the field, check its type, check
 * its range. Each failure logs its own reason and returns early, so a GameData is built only from
 * a value that has passed them all.
 */
#include "game/online/game_data_reader.h"

#include <cstdint>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/json/json_text.h"

namespace zoomaloo {

std::optional<GameData> readGameData(std::string_view text) {
    auto parsed = engine::json::parse(text);
    // Caps what a log line can carry at 200 characters; a shorter text is shown whole.
    const auto shown = text.substr(0, 200);
    if (!parsed || !parsed->is_object()) {
        spdlog::error("backend: \"GameData\" is not a JSON object: {}", shown);
        return std::nullopt;
    }
    const auto it = parsed->find("fanCount");
    if (it == parsed->end()) {
        spdlog::error("backend: \"GameData\" has no fanCount: {}", shown);
        return std::nullopt;
    }
    std::int64_t value = 0;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        // Compared while still unsigned: a value above the signed 64-bit maximum would turn
        // negative in the cast below.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            spdlog::error("backend: \"GameData\" fanCount is out of range: {}", shown);
            return std::nullopt;
        }
        value = static_cast<std::int64_t>(u);
    } else if (it->is_number_integer()) {
        value = it->get<std::int64_t>();
    } else {
        spdlog::error("backend: \"GameData\" fanCount is not a whole number: {}", shown);
        return std::nullopt;
    }
    // Catches negative numbers, which arrive through the signed branch; -1 ends here.
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        spdlog::error("backend: \"GameData\" fanCount is out of range: {}", shown);
        return std::nullopt;
    }
    GameData data;
    data.fanCount = static_cast<int>(value);
    return data;
}

}  // namespace zoomaloo
