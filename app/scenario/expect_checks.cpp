/*
 * Compares live game state with text from a script and answers with a CheckResult. expectField
 * reads a whole component or record through inspectToJson, picks one member and leaves the
 * comparison to valueMatches, where the type of the dumped value, not the look of the text,
 * selects the rule. expectActive and expectPosition ask the object directly. A failed lookup gives
 * code 2 before anything is compared.
 */
#include "app/scenario/expect_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/scenario/object_lookup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"
#include "engine/debug/json_inspector.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kTolerance = 1e-3;

// from_chars skips no spaces and stops at the first character it cannot use, so the ends are
// trimmed by hand and the whole rest must be consumed: " 2 " reads as 2, "2x" fails. It also
// accepts "inf" and "nan", which isfinite turns away.
bool readDouble(std::string_view s, double& out) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// "1,2,3" or "[1, 2, 3]".
bool readNumbers(std::string_view s, std::vector<double>& out) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    out.clear();
    while (true) {
        const auto comma = s.find(',');
        double v = 0;
        // An empty piece is not a number, so "", "1,,2" and "1,2," all fail; success means at
        // least one number in `out`.
        if (!readDouble(s.substr(0, comma), v)) return false;
        out.push_back(v);
        if (comma == std::string_view::npos) return true;
        s.remove_prefix(comma + 1);
    }
}

// Game values are floats: a large one is only as exact as its float.
bool near(double got, double want, double tolerance = kTolerance) {
    // With the default tolerance the relative part takes over above about 4167: for 100000 the
    // allowed gap is 0.024, for 10 it stays 0.001.
    return std::abs(got - want) <= std::max(tolerance, std::abs(want) * 2.4e-7);
}

std::string shownValue(const Json& value) {
    return value.is_string() ? "'" + value.get<std::string>() + "'" : value.dump();
}

}  // namespace

bool valueMatches(const Json& value, const std::string& expected) {
    if (value.is_number()) {
        const char bound = expected.empty() ? 0 : expected.front();
        const bool isBound = bound == '>' || bound == '<';
        double want = 0;
        // Text that is no number counts as a mismatch, not as a script error. Bounds are strict
        // and have no tolerance: 5 does not satisfy ">5".
        if (!readDouble(std::string_view(expected).substr(isBound ? 1 : 0), want)) return false;
        const double got = value.get<double>();
        if (bound == '>') return got > want;
        if (bound == '<') return got < want;
        return near(got, want);
    }
    if (value.is_boolean()) return expected == (value.get<bool>() ? "true" : "false");
    if (value.is_string()) return value.get<std::string>() == expected;
    if (value.is_null()) return expected == "none" || expected == "null";
    if (value.is_array() &&
        std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); })) {
        std::vector<double> want;
        // all_of is true for an empty array, so that one is sent on to the text comparison below,
        // where it matches "[]".
        if (!value.empty() && readNumbers(expected, want)) {
            if (want.size() != value.size()) return false;
            for (std::size_t i = 0; i < want.size(); ++i)
                if (!near(value[i].get<double>(), want[i])) return false;
            return true;
        }
    }
    // This is compact JSON without a space after commas, so a list of texts matches ["a","b"] only
    // in that form.
    return value.dump() == expected;
}

CheckResult expectField(const engine::World& world, const std::string& object,
                        const std::string& component, const std::string& field,
                        const std::string& expected) {
    Json fields;
    if (const engine::GameObject* o = findObject(world, object)) {
        const engine::Component* c = findComponent(*o, component);
        if (!c) return {2, "object '" + object + "' has no component " + component};
        fields = engine::inspectToJson(*c);
        // Added after the inspection so that `enabled` can be checked on every component; it
        // replaces a described field of that name. Records get no such entry.
        fields["enabled"] = c->enabled();
    } else {
        const auto* records = world.system<engine::InspectedRecords>();
        const auto* record = records && object == component ? records->find(object) : nullptr;
        if (!record) return {2, "no object '" + object + "'"};
        fields = engine::inspectToJson(*record);
    }
    const auto it = fields.find(field);
    if (it == fields.end()) return {2, component + " has no field " + field};
    if (!valueMatches(*it, expected))
        return {1, component + "." + field + " is " + shownValue(*it) + ", not '" + expected + "'"};
    return {};
}

CheckResult expectActive(const engine::World& world, const std::string& object, bool expected) {
    const engine::GameObject* o = findObject(world, object);
    if (!o) return {2, "no object '" + object + "'"};
    if (o->activeInHierarchy() == expected) return {};
    return {1, "'" + o->path() + "' is " +
                   (expected ? "not active: " + inactiveReason(*o) : std::string("active"))};
}

CheckResult expectPosition(const engine::World& world, const std::string& object,
                           const std::string& position, double tolerance) {
    std::vector<double> want;
    if (!readNumbers(position, want) || want.size() < 2 || want.size() > 3)
        return {2, "'" + position + "' is not a vector x,y"};
    const engine::GameObject* o = findObject(world, object);
    if (!o) return {2, "no object '" + object + "'"};
    const engine::Vec3 p = o->transform().position();
    // Each axis is tested alone: with tolerance 0.5 an offset of 0.5,0.5 holds although the
    // distance is about 0.71. A third number is accepted but not compared.
    if (std::abs(p.x - want[0]) <= tolerance && std::abs(p.y - want[1]) <= tolerance) return {};
    return {1, "'" + o->path() + "' is at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                   " (tolerance " + std::to_string(tolerance) + ")"};
}

}  // namespace app
