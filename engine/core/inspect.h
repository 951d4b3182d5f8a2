#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class CloneMap;

// Arguments of a scripted or debug call, as the user typed them.
using OperationArgs = std::span<const std::string>;
// Returns an error text, or empty on success.
using Operation = std::function<std::string(OperationArgs)>;

// Whether a component is of the type a reference field holds (set-field checks what it puts in).
using ComponentCheck = bool (*)(const Component*);

// Visitor over a component's data fields and public operations. Components describe themselves
// once (Component::inspect) and every consumer reads the same description under the field names
// the game uses: the debug overlay, the headless JSON dump, scripted `set-field`, `expect field`
// and `call`, and the reference remapping of template clones (Component::remapReferences by
// default points every object and component reference listed here at its copy).
//
// Adding a component: list every field the game names, once, in inspect():
//
//     void Shop::inspect(engine::Inspector& in) {
//         in.field("price", price);              // numbers, text, vectors, colours, enums
//         in.field("buyButton", buyButton);      // GameObject* and component pointers: references
//         in.field("slots", slots);              // lists of those (shown read-only)
//         in.record("playerStats", playerStats); // a record with `template <class V> void
//                                                // fields(V&)`: "playerStats.BerriesCount"
//         in.fields(tuning);                     // a plain struct of fields, without a prefix
//         in.op("Buy", [this](int index) { Buy(index); });  // operations, with typed arguments
//     }
//
// Fields grouped in plain structs with a `fields(V&)` visitor (v("name", member) per member) are
// listed once for the inspector and the JSON record writer alike. A record member of a type the
// inspector cannot show (maps, raw JSON) is skipped. Pointers that are runtime state only (tween
// and routine handles, caches) are not fields and stay out of inspect().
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

    // Lists of positions, shown read-only.
    virtual void field(std::string_view /*name*/, std::vector<Vec3>& /*value*/) {}
    virtual void field(std::string_view /*name*/, std::vector<float>& /*value*/) {}
    // A reference to a component, shown by its object's path; `accepts` tells the types it holds.
    virtual void reference(std::string_view /*name*/, Component*& /*value*/,
                           ComponentCheck /*accepts*/) {}
    // Lists of references, shown read-only (remapping rewrites their elements).
    virtual void objectList(std::string_view /*name*/, std::vector<GameObject*>& /*value*/) {}
    virtual void componentList(std::string_view /*name*/, std::vector<Component*>& /*value*/) {}

    template <class T>
    requires(std::is_base_of_v<Component, T>) void field(std::string_view name, T*& value) {
        Component* c = value;
        reference(name, c, &isA<T>);
        if (c != value) value = static_cast<T*>(c);
    }
    void field(std::string_view name, const GameObject*& value) {
        auto* v = const_cast<GameObject*>(value);
        field(name, v);
        value = v;
    }
    void field(std::string_view name, std::vector<GameObject*>& value) { objectList(name, value); }
    void field(std::string_view name, std::vector<const GameObject*>& value) {
        std::vector<GameObject*> v;
        v.reserve(value.size());
        for (const GameObject* o : value)
            v.push_back(const_cast<GameObject*>(o));
        objectList(name, v);
        for (std::size_t i = 0; i < value.size() && i < v.size(); ++i)
            value[i] = v[i];
    }
    template <class T>
    requires(std::is_base_of_v<Component, T>) void field(std::string_view name,
                                                         std::vector<T*>& value) {
        std::vector<Component*> v(value.begin(), value.end());
        componentList(name, v);
        for (std::size_t i = 0; i < value.size() && i < v.size(); ++i)
            if (isA<T>(v[i])) value[i] = static_cast<T*>(v[i]);
    }
    // A box shows as "name.center" and "name.extents".
    void field(std::string_view name, Bounds& value) {
        const std::string n(name);
        field(n + ".center", value.center);
        field(n + ".extents", value.extents);
    }

    // A record's members under "name.member" (nested records "name.inner.member"); a list of
    // records shows its elements' members as "name[2].member".
    template <class R>
    void record(std::string_view name, R& value);
    // A plain struct's members under their own names (a component's grouped fields).
    template <class R>
    void fields(R& value);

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
    // "x,y" and "x,y,z" (a missing z is 0).
    static bool parseArg(const std::string& s, Vec2& out) {
        float f[2];
        if (!parseFloats(s, 2, f)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static bool parseArg(const std::string& s, Vec3& out) {
        float f[3] = {0, 0, 0};
        if (!parseFloats(s, 3, f) && !parseFloats(s, 2, f)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    // Exactly `count` comma-separated finite numbers, optionally in brackets ("[1,2]").
    static bool parseFloats(std::string_view s, std::size_t count, float* out) {
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t comma = s.find(',');
            const bool last = n + 1 == count;
            if (last != (comma == std::string_view::npos)) return false;
            std::string_view part = s.substr(0, comma);
            while (!part.empty() && part.front() == ' ')
                part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ')
                part.remove_suffix(1);
            const char* end = part.data() + part.size();
            auto [p, ec] = std::from_chars(part.data(), end, out[n]);
            if (ec != std::errc() || p != end || !std::isfinite(out[n])) return false;
            if (!last) s.remove_prefix(comma + 1);
        }
        return true;
    }

  private:
    template <class T>
    static bool isA(const Component* c) {
        return c == nullptr || dynamic_cast<const T*>(c) != nullptr;
    }

    friend class RecordVisitor;
    // The qualified name of the member being visited inside record() ("playerData.").
    std::string prefix_;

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

namespace detail {
struct FieldsProbe {
    template <class M>
    void operator()(std::string_view, M&) {}
};
}  // namespace detail

// A plain record that lists its members with `template <class V> void fields(V& v)`.
template <class T>
concept InspectableRecord = std::is_class_v<T> && requires(T& t, detail::FieldsProbe& p) {
    t.fields(p);
};

// A list of such records ("missions[2].missionType").
template <class T>
concept InspectableRecordList = requires {
    typename T::value_type;
}
&&InspectableRecord<typename T::value_type>&& requires(T& t) {
    t.size();
    t[0];
};

// Feeds a record's `fields` visitor into an inspector under qualified names.
class RecordVisitor {
  public:
    explicit RecordVisitor(Inspector& in) : in_(in) {}

    template <class M>
    void operator()(std::string_view name, M& member) {
        const std::size_t mark = in_.prefix_.size();
        in_.prefix_ += name;
        visit(member);
        in_.prefix_.resize(mark);
    }

  private:
    template <class M>
    void visit(M& member) {
        if constexpr (InspectableRecord<M>) {
            in_.prefix_ += '.';
            member.fields(*this);
        } else if constexpr (InspectableRecordList<M>) {
            const std::size_t mark = in_.prefix_.size();
            for (std::size_t i = 0; i < member.size(); ++i) {
                in_.prefix_ += '[' + std::to_string(i) + "].";
                member[i].fields(*this);
                in_.prefix_.resize(mark);
            }
        } else if constexpr (requires(Inspector & in) { in.field(std::string_view{}, member); }) {
            // The consumer may keep the name only for the call: prefix_ changes afterwards.
            const std::string name = in_.prefix_;
            in_.field(name, member);
        }
        // Members of other types (maps, raw JSON) are not shown.
    }

    Inspector& in_;
};

template <class R>
void Inspector::record(std::string_view name, R& value) {
    static_assert(InspectableRecord<R> || InspectableRecordList<R>,
                  "record() needs a struct with a fields(V&) visitor, or a list of them");
    RecordVisitor visitor(*this);
    visitor(name, value);
}

template <class R>
void Inspector::fields(R& value) {
    static_assert(InspectableRecord<R>, "fields() needs a struct with a fields(V&) visitor");
    RecordVisitor visitor(*this);
    value.fields(visitor);
}

// Points every object and component reference a component lists in inspect() at its copy when
// it lies inside the instantiated tree (references outside it stay as they are).
void remapInspected(Component& component, const CloneMap& map);

}  // namespace engine
