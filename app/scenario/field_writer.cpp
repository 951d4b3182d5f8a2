/*
 * Changes one field of a component or record by handing a FieldWriter to its inspect description.
 * The description offers its fields by reference; claim() picks the one with the wanted name, the
 * overload for its type parses the text and assigns it, and `written` keeps the JSON form.
 * setField then inspects the target a second time and compares the two. Text that does not parse
 * leaves the field as it was.
 */
#include "app/scenario/field_writer.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/object_lookup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"
#include "engine/debug/json_inspector.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Parses into a local first, so `out` keeps its old value on failure. The whole text must be used:
// for an int, "1.5" stops at the dot and fails, and a number too large for the type is an error.
// Spaces are not skipped, so "1, 2" is no vector here.
template <class T>
bool readNumber(std::string_view s, T& out) {
    T v{};
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;  // a NaN would spread through the game's sums
    out = v;
    return true;
}

// "1,2,3" or "[1,2,3]" into exactly `count` numbers.
bool readFloats(std::string_view s, std::size_t count, float* out) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    // With count 3, "1,2" fails at the second number, which needs a comma after it; with count 2,
    // "1,2,3" fails there because a comma is left. `out` may already hold earlier numbers by then,
    // so callers pass a scratch array and not the field.
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t comma = s.find(',');
        const bool last = n + 1 == count;
        // The last number ends the text; every other one ends at a comma.
        if (last != (comma == std::string_view::npos)) return false;
        if (!readNumber(s.substr(0, comma), out[n])) return false;
        if (!last) s.remove_prefix(comma + 1);
    }
    return true;
}

// Writes the text into the one field of that name and keeps what it wrote, as the JSON dump
// would show it, to check the write against a second reading.
class FieldWriter final : public engine::Inspector {
  public:
    // The name is kept as a view and the value as a reference, so both must outlive the writer.
    // One writer serves one field.
    FieldWriter(const engine::World& world, std::string_view name, const std::string& value)
        : world_(world), name_(name), value_(value) {}

    bool found = false;
    std::string error;
    // Meaningful only when `found` is set and `error` is empty; after a refusal it is still null.
    Json written;

    void field(std::string_view n, bool& v) override {
        if (!claim(n)) return;
        bool b = false;
        if (!parseArg(value_, b)) return refuse("true or false");
        v = b;
        written = b;
    }
    void field(std::string_view n, int& v) override { number(n, v, "a whole number"); }
    void field(std::string_view n, std::int64_t& v) override { number(n, v, "a whole number"); }
    void field(std::string_view n, float& v) override { number(n, v, "a number"); }
    void field(std::string_view n, double& v) override { number(n, v, "a number"); }
    void field(std::string_view n, std::string& v) override {
        if (!claim(n)) return;
        v = value_;
        written = value_;
    }
    void field(std::string_view n, engine::Vec2& v) override {
        float f[2];
        if (!claim(n)) return;
        if (!readFloats(value_, 2, f)) return refuse("a vector x,y");
        v = {f[0], f[1]};
        written = {f[0], f[1]};
    }
    void field(std::string_view n, engine::Vec3& v) override {
        float f[3];
        if (!claim(n)) return;
        if (!readFloats(value_, 3, f)) return refuse("a vector x,y,z");
        v = {f[0], f[1], f[2]};
        written = {f[0], f[1], f[2]};
    }
    void field(std::string_view n, engine::Color& v) override {
        // Alpha starts at 1 for the three-number form. Trying four numbers first does not disturb
        // it: on "1,0,0" that try ends at the third number, before f[3] is reached, and the second
        // try fills f[0] to f[2].
        float f[4] = {0, 0, 0, 1};
        if (!claim(n)) return;
        if (!readFloats(value_, 4, f) && !readFloats(value_, 3, f))
            return refuse("a colour r,g,b or r,g,b,a");
        v = {f[0], f[1], f[2], f[3]};
        written = {f[0], f[1], f[2], f[3]};
    }
    // References take an object name or path, or "none".
    void field(std::string_view n, engine::GameObject*& v) override {
        if (!claim(n)) return;
        if (isNone()) {
            v = nullptr;
            written = nullptr;
            return;
        }
        engine::GameObject* o = findObject(world_, value_);
        if (!o) return refuse("an object name or path or none");
        v = o;
        // The later check compares references by path, so the path is recorded and not the text
        // given, which may be a bare name or the tail of a path.
        written = o->path();
    }
    void reference(std::string_view n, engine::Component*& v,
                   engine::ComponentCheck accepts) override {
        if (!claim(n)) return;
        if (isNone()) {
            v = nullptr;
            written = nullptr;
            return;
        }
        engine::GameObject* o = findObject(world_, value_);
        if (!o) return refuse("an object name or path or none");
        for (const auto& c : o->components()) {
            if (accepts(c.get())) {
                v = c.get();
                written = o->path();
                return;
            }
        }
        error = "needs an object with a component of the field's type; '" + value_ + "' has none";
    }
    void field(std::string_view n, std::vector<engine::Vec3>&) override { list(n); }
    void field(std::string_view n, std::vector<float>&) override { list(n); }
    void objectList(std::string_view n, std::vector<engine::GameObject*>&) override { list(n); }
    void componentList(std::string_view n, std::vector<engine::Component*>&) override { list(n); }
    void field(std::string_view n, std::vector<int>&) override { list(n); }
    void field(std::string_view n, std::vector<bool>&) override { list(n); }
    void field(std::string_view n, std::vector<std::string>&) override { list(n); }

  private:
    bool isNone() const { return value_ == "none" || value_ == "null"; }
    // Only the first field of the name is written.
    bool claim(std::string_view n) {
        // `found` is set before the value is parsed: a bad value then gives its own error and not
        // "has no field", and a later field of the same name cannot take the value.
        if (found || n != name_) return false;
        found = true;
        return true;
    }
    void refuse(const char* what) {
        error = "needs " + std::string(what) + ", not '" + value_ + "'";
    }
    void list(std::string_view n) {
        // Claiming the list lets setField report it as a list and not as an unknown field.
        if (claim(n)) error = "is a list, which set-field does not set";
    }
    template <class T>
    void number(std::string_view n, T& v, const char* what) {
        if (!claim(n)) return;
        if (!readNumber(value_, v)) return refuse(what);
        written = v;
    }

    const engine::World& world_;
    std::string_view name_;
    const std::string& value_;
};

// Numbers compare by value whatever their JSON number type, within 1e-6 for sizes up to 1 and in
// proportion above: 1000 allows 0.001. Arrays go element by element so that vectors and colours
// get the same allowance; other values must be equal.
bool sameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

std::string setField(const engine::World& world, std::string_view object,
                     std::string_view component, std::string_view field, const std::string& value) {
    engine::Component* c = nullptr;
    const engine::InspectedRecords::Describe* record = nullptr;
    if (engine::GameObject* o = findObject(world, object)) {
        c = findComponent(*o, component);
        if (!c) return std::string(object) + " has no component " + std::string(component);
    } else {
        const auto* records = world.system<engine::InspectedRecords>();
        record = records && object == component ? records->find(object) : nullptr;
        if (!record) return "no object '" + std::string(object) + "'";
    }
    FieldWriter writer(world, field, value);
    if (c)
        c->inspect(writer);
    else
        (*record)(writer);
    const std::string where = std::string(component) + "." + std::string(field);
    if (!writer.found) return std::string(component) + " has no field " + std::string(field);
    if (!writer.error.empty()) return where + " " + writer.error;
    // A fresh inspection shows what the target really holds. If a 5 went into a copy of a member
    // that is 3, this reading still gives 3, and the difference of 2 is far over the allowance.
    const Json now = c ? engine::inspectToJson(*c) : engine::inspectToJson(*record);
    const auto it = now.find(std::string(field));
    if (it == now.end() || !sameValue(*it, writer.written))
        return where + " did not keep the value (it reads " +
               (it == now.end() ? std::string("nothing") : it->dump()) + ")";
    return {};
}

}  // namespace app
