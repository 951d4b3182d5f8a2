#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/describe.h"

// Writes a record's JSON text straight into a string, member by member, without building a
// JSON tree first (replies are written far more often than anything else is done with them).
// The text is the same as nlohmann's compact dump of to_json(): same member order, same
// escapes; text that is not valid UTF-8 gets U+FFFD in place of each bad byte.

namespace protocol::detail {

void appendJsonString(std::string& out, std::string_view s);

template <class T>
void writeValue(std::string& out, const T& v);

class StreamWriter {
  public:
    explicit StreamWriter(std::string& out) : out_(out) {}
    template <class T>
    void req(const char* key, const T& v) {
        put(key, v);
    }
    template <class T>
    void opt(const char* key, const T& v) {
        put(key, v);
    }

  private:
    template <class T>
    void put(const char* key, const T& v) {
        if constexpr (IsOptional<T>::value) {
            if (!v) return;
            member(key);
            writeValue(out_, *v);
        } else {
            member(key);
            writeValue(out_, v);
        }
    }
    void member(const char* key) {
        if (!first_) out_ += ',';
        first_ = false;
        appendJsonString(out_, key);
        out_ += ':';
    }
    std::string& out_;
    bool first_ = true;
};

template <class T>
void writeValue(std::string& out, const T& v) {
    if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ',';
            first = false;
            writeValue(out, e);
        }
        out += ']';
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
        out += '{';
        bool first = true;
        for (const auto& [k, s] : v) {
            if (!first) out += ',';
            first = false;
            appendJsonString(out, k);
            out += ':';
            appendJsonString(out, s);
        }
        out += '}';
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendJsonString(out, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(v);
    } else if constexpr (Described<T>) {
        out += '{';
        StreamWriter w(out);
        const_cast<T&>(v).describe(w);
        out += '}';
    } else {
        // Records with a hand-written to_json (enums, either-or values).
        Json j;
        to_json(j, v);
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace protocol::detail
