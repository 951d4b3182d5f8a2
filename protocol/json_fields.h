#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Defensive readers for the JSON form of wire records. Every from_json of the protocol goes
// through these, so a malformed message fails with a ParseError naming the field instead of
// nlohmann's generic type_error. Unknown members are ignored (forward compatibility).

namespace protocol {

using Json = nlohmann::ordered_json;

// A wire message that does not have the expected shape. what() names the field.
class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace fields {

[[noreturn]] inline void fail(const char* key, const char* expected) {
    throw ParseError(std::string("field '") + key + "' must be " + expected);
}

inline void requireObject(const Json& j) {
    if (!j.is_object()) throw ParseError("the message must be a JSON object");
}

// The member `key`, which must be an object.
inline const Json& object(const Json& j, const char* key) {
    requireObject(j);
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) fail(key, "an object");
    return *it;
}

inline void read(const Json& v, const char* key, std::string& out) {
    if (!v.is_string()) fail(key, "a string");
    out = v.get<std::string>();
}
inline void read(const Json& v, const char* key, bool& out) {
    if (!v.is_boolean()) fail(key, "true or false");
    out = v.get<bool>();
}
inline void read(const Json& v, const char* key, std::int64_t& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(key, "a 64-bit integer");
        }
        out = v.get<std::int64_t>();
        return;
    }
    fail(key, "an integer");
}
inline void read(const Json& v, const char* key, std::int32_t& out) {
    std::int64_t wide = 0;
    read(v, key, wide);
    if (wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        fail(key, "a 32-bit integer");
    }
    out = static_cast<std::int32_t>(wide);
}
inline void read(const Json& v, const char* key, std::map<std::string, std::string>& out) {
    if (!v.is_object()) fail(key, "an object of strings");
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string()) fail(key, "an object of strings");
        out[it.key()] = it.value().get<std::string>();
    }
}
inline void read(const Json& v, const char* key, std::vector<std::string>& out) {
    if (!v.is_array()) fail(key, "an array of strings");
    out.clear();
    for (const auto& e : v) {
        if (!e.is_string()) fail(key, "an array of strings");
        out.push_back(e.get<std::string>());
    }
}
// Records: anything with a from_json of its own (which must use these readers).
template <class T>
void read(const Json& v, const char* key, std::vector<T>& out) {
    if (!v.is_array()) fail(key, "an array");
    out.clear();
    out.reserve(v.size());
    for (const auto& e : v) {
        T item{};
        from_json(e, item);
        out.push_back(std::move(item));
    }
}
template <class T>
void read(const Json& v, const char* key, std::optional<T>& out) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    T item{};
    if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
        (void)key;
        from_json(v, item);
    } else {
        read(v, key, item);
    }
    out = std::move(item);
}

// Member `key` must be present (not null) and of the right type.
template <class T>
void required(const Json& j, const char* key, T& out) {
    requireObject(j);
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        throw ParseError(std::string("field '") + key + "' is required");
    }
    read(*it, key, out);
}

// Member `key` may be missing or null (out keeps its default); if present it must be of the
// right type.
template <class T>
void optional(const Json& j, const char* key, T& out) {
    requireObject(j);
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    read(*it, key, out);
}

}  // namespace fields
}  // namespace protocol
