#pragma once

// The whole wire protocol in one include.
#include "protocol/account.h"
#include "protocol/admin.h"
#include "protocol/analytics.h"
#include "protocol/errors.h"
#include "protocol/health.h"
#include "protocol/json_writer.h"
#include "protocol/leaderboard.h"
#include "protocol/profile.h"
#include "protocol/routes.h"
#include "protocol/social.h"
#include "protocol/title_data.h"

namespace protocol {

inline constexpr int kMaxJsonDepth = 32;

// True when arrays and objects nest at most maxDepth deep (strings are skipped). Checked before
// parsing so that a hostile body cannot exhaust the parser's stack.
[[nodiscard]] inline bool nestingWithin(const std::string& text, int maxDepth) noexcept {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Parses a body as JSON. An empty body reads as {}. Throws ParseError on malformed JSON or
// nesting deeper than kMaxJsonDepth.
inline Json parseJson(const std::string& body) {
    if (body.empty()) return Json::object();
    if (!nestingWithin(body, kMaxJsonDepth)) throw ParseError("the body nests too deeply");
    Json j = Json::parse(body, nullptr, false);
    if (j.is_discarded()) throw ParseError("the body is not valid JSON");
    return j;
}

// Parses a request or reply body into a record. Throws ParseError with a clear message on
// malformed JSON or fields.
template <class T>
T parseBody(const std::string& body) {
    const Json j = parseJson(body);
    T value{};
    from_json(j, value);
    return value;
}

// The compact JSON text of a record (invalid UTF-8 in stored text never throws here).
template <class T>
std::string toBody(const T& value) {
    if constexpr (Described<T>) {
        std::string out;
        detail::writeValue(out, value);
        return out;
    } else {
        Json j;
        to_json(j, value);
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace protocol
