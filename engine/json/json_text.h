#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/result.h"

namespace engine::json {

// Objects keep their members in insertion order, so records come out in declaration order.
using Json = nlohmann::ordered_json;

// Parses JSON text. Malformed text gives an error naming the byte offset; never throws. Text
// nested deeper than 512 arrays or objects counts as malformed.
Result<Json> parse(std::string_view text);

// Compact text without spaces: {"a":1,"b":[true,false]}. Non-ASCII text is written as UTF-8;
// bytes that are not valid UTF-8 are replaced by U+FFFD rather than failing. Never throws.
std::string dump(const Json& value);

// A float as the JSON number that prints in its shortest round-trip form (0.1f prints as 0.1,
// not 0.100000001490116). Infinities and NaN become null, as JSON has no spelling for them.
Json floatValue(float value);

}  // namespace engine::json
