/*
 * Turns a component's inspected fields into pairs of name and display text. read() passes a
 * temporary inspector to the component's inspect(), each field call appends one line, and the
 * collected lines are moved out in call order. The text is meant for reading, not for parsing
 * back: numbers are rounded, objects appear by name instead of path, and position lists shrink to
 * a count.
 */
#include "engine/debug/text_inspector.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Rounds to three decimals, then trims. The loop stops at the decimal point, so zeros of the whole
// part survive: 100 becomes "100.000", then "100.", then "100".
std::string num(double v) {
    std::string s = fmt::format("{:.3f}", v);
    // 1.500 → 1.5, 2.000 → 2
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.0001 formats as "-0.000" and is trimmed to "-0"; the sign is
    // dropped here.
    return s == "-0" ? "0" : s;
}
// The branches are chosen at compile time because std::to_string does not accept a string. Strings
// go in without the quotes that a single string field gets.
template <class T>
std::string list(const std::vector<T>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ", ";
        if constexpr (std::is_same_v<T, bool>) {
            s += v[i] ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
            s += v[i];
        } else {
            s += std::to_string(v[i]);
        }
    }
    return s + "]";
}
}  // namespace

TextInspector::Lines TextInspector::read(const Component& component) {
    TextInspector t;
    const_cast<Component&>(component).inspect(t);  // reads only
    return std::move(t.lines);
}

void TextInspector::field(std::string_view n, bool& v) {
    lines.emplace_back(n, v ? "true" : "false");
}
void TextInspector::field(std::string_view n, int& v) {
    lines.emplace_back(n, std::to_string(v));
}
void TextInspector::field(std::string_view n, std::int64_t& v) {
    lines.emplace_back(n, std::to_string(v));
}
void TextInspector::field(std::string_view n, float& v) {
    lines.emplace_back(n, num(v));
}
void TextInspector::field(std::string_view n, double& v) {
    lines.emplace_back(n, num(v));
}
void TextInspector::field(std::string_view n, std::string& v) {
    lines.emplace_back(n, "\"" + v + "\"");
}
void TextInspector::field(std::string_view n, Vec2& v) {
    lines.emplace_back(n, "(" + num(v.x) + ", " + num(v.y) + ")");
}
void TextInspector::field(std::string_view n, Vec3& v) {
    lines.emplace_back(n, "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")");
}
void TextInspector::field(std::string_view n, Color& v) {
    // Maps a channel to a byte, clamping first so that it fits two hex digits: 0.5 gives 127.5,
    // rounded to 128 and shown as 80, while 1.7 gives FF.
    auto b = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    lines.emplace_back(n, fmt::format("#{:02X}{:02X}{:02X}{:02X}", b(v.r), b(v.g), b(v.b), b(v.a)));
}
void TextInspector::field(std::string_view n, GameObject*& v) {
    lines.emplace_back(n, v ? v->name() : "none");
}
void TextInspector::field(std::string_view n, std::vector<int>& v) {
    lines.emplace_back(n, list(v));
}
void TextInspector::field(std::string_view n, std::vector<bool>& v) {
    lines.emplace_back(n, list(v));
}
void TextInspector::field(std::string_view n, std::vector<std::string>& v) {
    lines.emplace_back(n, list(v));
}

void TextInspector::field(std::string_view n, std::vector<Vec3>& v) {
    lines.emplace_back(n, std::to_string(v.size()) + " positions");
}
void TextInspector::field(std::string_view n, std::vector<float>& v) {
    // Not passed to list(), which would format with std::to_string and skip the rounding and
    // trimming of num().
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? ", " : "") + num(v[i]);
    lines.emplace_back(n, s + "]");
}
void TextInspector::reference(std::string_view n, Component*& v, ComponentCheck) {
    // Shows the carrying object's name with the component type in brackets; componentList() below
    // gives the object names alone.
    lines.emplace_back(n, v ? v->gameObject().name() + " (" + v->typeName() + ")" : "none");
}
void TextInspector::objectList(std::string_view n, std::vector<GameObject*>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? ", " : "") + (v[i] ? v[i]->name() : std::string("none"));
    lines.emplace_back(n, s + "]");
}
void TextInspector::componentList(std::string_view n, std::vector<Component*>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? ", " : "") + (v[i] ? v[i]->gameObject().name() : std::string("none"));
    lines.emplace_back(n, s + "]");
}

}  // namespace engine
