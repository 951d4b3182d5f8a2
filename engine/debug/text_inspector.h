/*
 * Declares an inspector that turns a component's fields into text, with one overload for each
 * value type it can show. read() is the static entry and returns the finished pairs by value; they
 * own their strings, so they stay valid after the component changes or goes away.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/inspect.h"

namespace engine {

class Component;

// Formats a component's fields as (name, value text) pairs for the overlay: floats with up to
// three decimals, vectors "(x, y)", colours "#RRGGBBAA", references by name.
class TextInspector final : public Inspector {
  public:
    using Lines = std::vector<std::pair<std::string, std::string>>;

    static Lines read(const Component& component);

    // The references are non-const because each signature must match the one in Inspector, or
    // override would not compile.
    void field(std::string_view n, bool& v) override;
    void field(std::string_view n, int& v) override;
    void field(std::string_view n, std::int64_t& v) override;
    void field(std::string_view n, float& v) override;
    void field(std::string_view n, double& v) override;
    void field(std::string_view n, std::string& v) override;
    void field(std::string_view n, Vec2& v) override;
    void field(std::string_view n, Vec3& v) override;
    void field(std::string_view n, Color& v) override;
    void field(std::string_view n, GameObject*& v) override;
    void field(std::string_view n, std::vector<int>& v) override;
    void field(std::string_view n, std::vector<bool>& v) override;
    void field(std::string_view n, std::vector<std::string>& v) override;
    void field(std::string_view n, std::vector<Vec3>& v) override;
    void field(std::string_view n, std::vector<float>& v) override;
    void reference(std::string_view n, Component*& v, ComponentCheck accepts) override;
    void objectList(std::string_view n, std::vector<GameObject*>& v) override;
    void componentList(std::string_view n, std::vector<Component*>& v) override;

    // A vector of pairs keeps the order of insertion and lets the same name stand twice.
    Lines lines;
};

}  // namespace engine
