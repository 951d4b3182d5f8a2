#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Arguments of a scripted or debug call, as the user typed them.
using OperationArgs = std::span<const std::string>;
// Returns an error text, or empty on success.
using Operation = std::function<std::string(OperationArgs)>;

// Visitor over a component's data fields and public operations. Components describe themselves
// once (Component::inspect) and every consumer — the debug overlay, the headless JSON dump, the
// scripted `call` command — reads the same description under the field names the game uses.
class Inspector {
  public:
    virtual ~Inspector() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, std::int64_t& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vec2& value) = 0;
    virtual void field(std::string_view name, Vec3& value) = 0;
    virtual void field(std::string_view name, Color& value) = 0;
    // A reference to another object, shown by name (null shows as none).
    virtual void field(std::string_view name, GameObject*& value) = 0;
    // Lists are shown read-only, element by element.
    virtual void field(std::string_view name, std::vector<int>& value) = 0;
    virtual void field(std::string_view name, std::vector<bool>& value) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& value) = 0;

    // Enumerations are inspected as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        field(name, v);
        value = static_cast<E>(v);
    }

    // Inspectors that only read fields ignore operations.
    virtual void operation(std::string_view /*name*/, Operation /*op*/) {}

    // Registers a callable with typed parameters; arguments are parsed from text.
    template <class F>
    void op(std::string_view name, F&& fn) {
        if (!wantsOperations()) return;
        operation(name, makeOperation(std::function(std::forward<F>(fn))));
    }

    // Lets field-only inspectors skip building operation wrappers.
    [[nodiscard]] virtual bool wantsOperations() const { return false; }

    // Parses one argument; returns false when the text does not fit the type.
    static bool parseArg(const std::string& s, std::string& out) {
        out = s;
        return true;
    }
    static bool parseArg(const std::string& s, bool& out) {
        if (s == "true" || s == "1") {
            out = true;
            return true;
        }
        if (s == "false" || s == "0") {
            out = false;
            return true;
        }
        return false;
    }
    static bool parseArg(const std::string& s, int& out) { return parseNumber(s, out); }
    static bool parseArg(const std::string& s, std::int64_t& out) { return parseNumber(s, out); }
    static bool parseArg(const std::string& s, float& out) { return parseNumber(s, out); }
    static bool parseArg(const std::string& s, double& out) { return parseNumber(s, out); }

  private:
    template <class T>
    static bool parseNumber(const std::string& s, T& out) {
        const char* end = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data(), end, out);
        return ec == std::errc() && p == end;
    }

    template <class R, class... A>
    static Operation makeOperation(std::function<R(A...)> fn) {
        return [fn = std::move(fn)](OperationArgs args) -> std::string {
            if (args.size() != sizeof...(A)) {
                return "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                       std::to_string(args.size());
            }
            return callWith(fn, args, std::index_sequence_for<A...>{});
        };
    }

    template <class R, class... A, std::size_t... I>
    static std::string callWith(const std::function<R(A...)>& fn,
                                [[maybe_unused]] OperationArgs args, std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> parsed;
        bool ok = true;
        std::string bad;
        ((ok = ok && parseInto(args[I], std::get<I>(parsed), bad)), ...);
        if (!ok) return "cannot read argument '" + bad + "'";
        fn(std::get<I>(parsed)...);
        return {};
    }

    template <class T>
    static bool parseInto(const std::string& s, T& out, std::string& bad) {
        bool ok;
        if constexpr (std::is_enum_v<T>) {
            int v = 0;
            ok = parseArg(s, v);
            out = static_cast<T>(v);
        } else {
            ok = parseArg(s, out);
        }
        if (!ok) bad = s;
        return ok;
    }
};

}  // namespace engine
