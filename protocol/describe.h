#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/json_fields.h"

// One field list per record gives both JSON directions. A record declares
//   template <class V> void describe(V& v) { v.req("titleId", titleId); v.opt("force", force); }
// (const-correct through a const_cast in the writer) and gets to_json / from_json below.
// req: must be present when read; opt: may be missing (the member keeps its default).
// Members are written in the listed order; an empty std::optional is left out.

namespace protocol {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
Json toValue(const T& v);

class Writer {
  public:
    explicit Writer(Json& j) : j_(j) {}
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
            if (v) j_[key] = toValue(*v);
        } else {
            j_[key] = toValue(v);
        }
    }
    Json& j_;
};

class Reader {
  public:
    explicit Reader(const Json& j) : j_(j) { fields::requireObject(j); }
    template <class T>
    void req(const char* key, T& out) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) {
            throw ParseError(std::string("field '") + key + "' is required");
        }
        get(*it, key, out);
    }
    template <class T>
    void opt(const char* key, T& out) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return;
        get(*it, key, out);
    }

  private:
    template <class T>
    static void get(const Json& v, const char* key, T& out) {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                      std::is_integral_v<T> || std::is_same_v<T, std::vector<std::string>> ||
                      std::is_same_v<T, std::map<std::string, std::string>>) {
            fields::read(v, key, out);
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type item{};
            get(v, key, item);
            out = std::move(item);
        } else if constexpr (IsVector<T>::value) {
            if (!v.is_array()) fields::fail(key, "an array");
            out.clear();
            for (const auto& e : v) {
                typename T::value_type item{};
                get(e, key, item);
                out.push_back(std::move(item));
            }
        } else {
            // Records and enums: their own from_json (found by argument-dependent lookup).
            try {
                from_json(v, out);
            } catch (const ParseError& e) {
                throw ParseError(std::string("in '") + key + "': " + e.what());
            }
        }
    }
    const Json& j_;
};

template <class T>
Json toValue(const T& v) {
    if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(toValue(e));
        return a;
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
        Json o = Json::object();
        for (const auto& [k, s] : v)
            o[k] = s;
        return o;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                         std::is_integral_v<T>) {
        return Json(v);
    } else {
        Json j;
        to_json(j, v);
        return j;
    }
}

}  // namespace detail

template <class T>
concept Described = requires(T& t, detail::Reader& r) {
    t.describe(r);
};

template <Described T>
void to_json(Json& j, const T& v) {
    j = Json::object();
    detail::Writer w(j);
    const_cast<T&>(v).describe(w);
}

template <Described T>
void from_json(const Json& j, T& v) {
    detail::Reader r(j);
    v.describe(r);
}

}  // namespace protocol
