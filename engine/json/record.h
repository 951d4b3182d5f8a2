#pragma once

// Plain records to and from JSON. A record declares its members once, in order, with a visitor:
//
//     struct GameData {
//         int fanCount = 0;
//         template <class V>
//         void fields(V& v) { v("fanCount", fanCount); }
//     };
//
//     std::string text = engine::json::write(data);            // {"fanCount":12}
//     engine::json::Warnings warnings;
//     auto read = engine::json::read<GameData>(text, warnings);  // Result<GameData>
//
// The same `fields` drives writing (members in declaration order) and reading. Reading is
// tolerant: a missing member keeps the record's default, an extra member is ignored, and a
// member of the wrong type keeps its default and adds a warning. Only text that is not JSON, or
// whose top level is not an object, fails. Member types: bool, the integer types, float, double,
// std::string, enums (as their integer value), Json, records, and std::vector / std::map with
// string keys of any of these.

#include <cassert>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/json_text.h"
#include "engine/json/result.h"

namespace engine::json {

using Warnings = std::vector<std::string>;

namespace detail {

struct FieldProbe {
    template <class M>
    void operator()(std::string_view, M&) {}
};

}  // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, detail::FieldProbe& p) {
    t.fields(p);
};

// Where the reader is ("missions[2].FanCount") and the warnings gathered so far.
class ReadContext {
  public:
    explicit ReadContext(Warnings& warnings) : warnings_(warnings) {}

    [[nodiscard]] const std::string& path() const { return path_; }

    // Remembers why the value at the current path does not fit; the member that holds it keeps
    // its default and reports the reason.
    void mismatch(std::string_view expected, const Json& found) {
        reason_ = (path_.empty() ? std::string("value") : path_) + ": expected " +
                  std::string(expected) + ", found " + found.type_name();
    }
    void mismatchFound(std::string_view expected, std::string_view found) {
        reason_ = (path_.empty() ? std::string("value") : path_) + ": expected " +
                  std::string(expected) + ", found " + std::string(found);
    }

    void memberKeptDefault(std::string_view member) {
        warnings_.push_back(reason_ + "; " + std::string(member) + " keeps its default");
        reason_.clear();
    }

    // Path segments, undone in reverse order.
    std::size_t enterMember(std::string_view name) {
        const std::size_t mark = path_.size();
        if (!path_.empty()) path_ += '.';
        path_ += name;
        return mark;
    }
    std::size_t enterIndex(std::size_t index) {
        const std::size_t mark = path_.size();
        path_ += '[';
        path_ += std::to_string(index);
        path_ += ']';
        return mark;
    }
    std::size_t enterKey(std::string_view key) {
        const std::size_t mark = path_.size();
        path_ += "[\"";
        path_ += key;
        path_ += "\"]";
        return mark;
    }
    void leave(std::size_t mark) { path_.resize(mark); }

  private:
    Warnings& warnings_;
    std::string path_;
    std::string reason_;
};

template <class T>
Json encode(const T& value);
template <class T>
bool decode(const Json& j, T& out, ReadContext& ctx);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class E, class C, class A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

class RecordWriter {
  public:
    explicit RecordWriter(Json& out) : out_(out) {}

    template <class M>
    void operator()(std::string_view name, const M& member) {
        std::string key(name);
        assert(!out_.contains(key) && "a record declares the same member name twice");
        out_[std::move(key)] = encode(member);
    }

  private:
    Json& out_;
};

class RecordReader {
  public:
    RecordReader(const Json& in, ReadContext& ctx) : in_(in), ctx_(ctx) {}

    template <class M>
    void operator()(std::string_view name, M& member) {
        auto it = in_.find(std::string(name));
        if (it == in_.end()) return;  // missing: the default stays
        const std::size_t mark = ctx_.enterMember(name);
        if constexpr (Record<M>) {
            // Records are filled in place, so each of their members is judged on its own.
            if (!decode(*it, member, ctx_)) ctx_.memberKeptDefault(ctx_.path());
        } else {
            // Decoded into a fresh value, so a list that fails half-way leaves the default whole.
            M value{};
            if (decode(*it, value, ctx_)) {
                member = std::move(value);
            } else {
                ctx_.memberKeptDefault(ctx_.path());
            }
        }
        ctx_.leave(mark);
    }

  private:
    const Json& in_;
    ReadContext& ctx_;
};

template <class I>
bool decodeInteger(const Json& j, I& out, ReadContext& ctx) {
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    constexpr std::string_view expected = std::is_signed_v<I>
                                              ? std::string_view("an integer")
                                              : std::string_view("a whole number >= 0");
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) {
            ctx.mismatchFound(expected, "out-of-range " + std::to_string(v));
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if ((std::is_signed_v<I> && v < static_cast<std::int64_t>(lo)) ||
            (!std::is_signed_v<I> && v < 0) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(hi))) {
            ctx.mismatchFound(expected, "out-of-range " + std::to_string(v));
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        // Other writers may spell a whole number as 3.0; a fraction does not fit.
        const double d = j.get<double>();
        if (std::trunc(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi) &&
            std::abs(d) < 9007199254740992.0) {
            out = static_cast<I>(d);
            return true;
        }
        ctx.mismatchFound(expected, "number " + dump(j));
        return false;
    }
    ctx.mismatch(expected, j);
    return false;
}

}  // namespace detail

// One value to JSON. Records become objects with their members in declaration order.
template <class T>
Json encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return floatValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (Record<T>) {
        Json out = Json::object();
        detail::RecordWriter writer(out);
        // The writer only reads the members; `fields` is non-const so one function serves both.
        const_cast<T&>(value).fields(writer);
        return out;
    } else if constexpr (detail::IsVector<T>::value) {
        Json out = Json::array();
        using E = typename T::value_type;
        for (const auto& element : value)
            out.push_back(encode(static_cast<const E&>(element)));
        return out;
    } else if constexpr (detail::IsStringMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value)
            out[key] = encode(element);
        return out;
    } else {
        static_assert(detail::kUnsupported<T>, "this member type has no JSON form");
    }
}

// One value from JSON into `out`. On a mismatch returns false and records why in `ctx`; `out`
// may then be partly written (callers decode into a copy). Records tolerate bad members.
template <class T>
bool decode(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            ctx.mismatch("a boolean", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::decodeInteger(j, raw, ctx)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::decodeInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            ctx.mismatch("a number", j);
            return false;
        }
        const double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                ctx.mismatchFound("a 32-bit float", "out-of-range " + dump(j));
                return false;
            }
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            ctx.mismatch("a string", j);
            return false;
        }
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) {
            ctx.mismatch("an object", j);
            return false;
        }
        detail::RecordReader reader(j, ctx);
        out.fields(reader);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.mismatch("an array", j);
            return false;
        }
        T result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            const std::size_t mark = ctx.enterIndex(i);
            const bool fits = decode(j[i], element, ctx);
            ctx.leave(mark);
            if (!fits) return false;
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!j.is_object()) {
            ctx.mismatch("an object", j);
            return false;
        }
        T result;
        for (const auto& [key, value] : j.items()) {
            typename T::mapped_type element{};
            const std::size_t mark = ctx.enterKey(key);
            const bool fits = decode(value, element, ctx);
            ctx.leave(mark);
            if (!fits) return false;
            result.emplace(key, std::move(element));
        }
        out = std::move(result);
        return true;
    } else {
        static_assert(detail::kUnsupported<T>, "this member type has no JSON form");
    }
}

// The record as a JSON object, members in declaration order.
template <Record T>
Json toJson(const T& record) {
    return encode(record);
}

// The record as compact JSON text.
template <Record T>
std::string write(const T& record) {
    return dump(encode(record));
}

// Reads an object into `record`, whose current values are the defaults of missing or
// mismatched members. Fails only when `j` is not an object (the record is then untouched).
template <Record T>
Result<void> readInto(const Json& j, T& record, Warnings& warnings) {
    if (!j.is_object()) {
        return Error{std::string("expected a JSON object at the top level, found ") +
                     j.type_name()};
    }
    ReadContext ctx(warnings);
    decode(j, record, ctx);
    return {};
}

// Parses `text` and reads it into `record`; malformed text leaves the record untouched.
template <Record T>
Result<void> readInto(std::string_view text, T& record, Warnings& warnings) {
    auto parsed = parse(text);
    if (!parsed) return parsed.error();
    if (!parsed->is_object()) {
        return Error{
            std::string("expected a JSON object at the top level, found ") + parsed->type_name(),
            0};
    }
    return readInto(*parsed, record, warnings);
}

// A record read from `text`, starting from a default-constructed one.
template <Record T>
Result<T> read(std::string_view text, Warnings& warnings) {
    T record{};
    auto status = readInto(text, record, warnings);
    if (!status) return status.error();
    return record;
}

}  // namespace engine::json
