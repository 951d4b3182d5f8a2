/*
 * Builds JSON from the engine's inspection calls. An inspector is handed to a component's
 * inspect() or to a describing function, which calls one method per field; each call stores a
 * value under the field's name in a single JSON object, and that object is moved out to the
 * caller. The overload for a game object writes the object's own properties, runs the component
 * overload on each component and, when asked, calls itself for the children.
 */
#include "engine/debug/json_inspector.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"

namespace engine {

namespace {

// Reads fields only: values are copied out, never written back.
class JsonInspector final : public Inspector {
  public:
    // Starts as an empty object rather than null, so a component that lists no fields still yields
    // {}.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();

    // The name is the key: if a component lists one name twice, the later value replaces the
    // earlier one.
    void field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::int64_t& v) override { out[std::string(n)] = v; }
    // The float widens to double on the way into number(), so 0.1f is stored as
    // 0.10000000149011612.
    void field(std::string_view n, float& v) override { out[std::string(n)] = number(v); }
    void field(std::string_view n, double& v) override { out[std::string(n)] = number(v); }
    void field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, Vec2& v) override {
        out[std::string(n)] = {number(v.x), number(v.y)};
    }
    void field(std::string_view n, Vec3& v) override {
        out[std::string(n)] = {number(v.x), number(v.y), number(v.z)};
    }
    void field(std::string_view n, Color& v) override {
        out[std::string(n)] = {number(v.r), number(v.g), number(v.b), number(v.a)};
    }
    void field(std::string_view n, GameObject*& v) override {
        out[std::string(n)] = v ? nlohmann::ordered_json(v->path()) : nlohmann::ordered_json();
    }
    void field(std::string_view n, std::vector<int>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::vector<bool>& v) override {
        // Assigning array() first makes an empty vector come out as [] instead of null.
        auto& a = out[std::string(n)] = nlohmann::ordered_json::array();
        for (bool b : v)
            a.push_back(b);
    }
    void field(std::string_view n, std::vector<std::string>& v) override {
        out[std::string(n)] = v;
    }
    void field(std::string_view n, std::vector<Vec3>& v) override {
        auto& a = out[std::string(n)] = nlohmann::ordered_json::array();
        for (const Vec3& p : v)
            a.push_back({number(p.x), number(p.y), number(p.z)});
    }
    void field(std::string_view n, std::vector<float>& v) override {
        auto& a = out[std::string(n)] = nlohmann::ordered_json::array();
        for (float f : v)
            a.push_back(number(f));
    }
    void reference(std::string_view n, Component*& v, ComponentCheck) override {
        out[std::string(n)] = componentPath(v);
    }
    void objectList(std::string_view n, std::vector<GameObject*>& v) override {
        auto& a = out[std::string(n)] = nlohmann::ordered_json::array();
        for (const GameObject* o : v)
            a.push_back(o ? nlohmann::ordered_json(o->path()) : nlohmann::ordered_json());
    }
    void componentList(std::string_view n, std::vector<Component*>& v) override {
        auto& a = out[std::string(n)] = nlohmann::ordered_json::array();
        for (const Component* c : v)
            a.push_back(componentPath(c));
    }

  private:
    // A component reference shows as the path of the object that carries it.
    static nlohmann::ordered_json componentPath(const Component* c) {
        // Only the path is kept, so references to two components of one object look the same.
        return c ? nlohmann::ordered_json(c->gameObject().path()) : nlohmann::ordered_json();
    }
    // NaN and infinity are not JSON: they become null rather than breaking the dump.
    static nlohmann::ordered_json number(double v) {
        return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
    }
};

}  // namespace

nlohmann::ordered_json inspectToJson(const Component& component) {
    JsonInspector inspector;
    // inspect() takes references so that editors can write; this inspector only reads.
    const_cast<Component&>(component).inspect(inspector);
    // The move is needed: a member of a local variable is not moved implicitly on return, so the
    // whole tree would be copied.
    return std::move(inspector.out);
}

nlohmann::ordered_json inspectToJson(const std::function<void(Inspector&)>& describe) {
    JsonInspector inspector;
    describe(inspector);
    return std::move(inspector.out);
}

nlohmann::ordered_json inspectToJson(const GameObject& object, bool children) {
    nlohmann::ordered_json j;
    j["name"] = object.name();
    j["path"] = object.path();
    j["tag"] = object.tag();
    j["layer"] = object.layer();
    j["active"] = object.activeSelf();
    j["activeInHierarchy"] = object.activeInHierarchy();
    const Vec3 p = object.transform().localPosition();
    j["localPosition"] = {p.x, p.y, p.z};
    // This reference points into j, whose ordered storage is a vector: adding another key to j may
    // move the elements. Finish with comps before "children" is added below.
    auto& comps = j["components"] = nlohmann::ordered_json::object();
    for (const auto& c : object.components()) {
        // A third component of one type finds "Type" and "Type#2" taken and becomes "Type#3".
        std::string key = c->typeName();
        // Two components of one type keep both: the second is "Type#2".
        for (int n = 2; comps.contains(key); ++n)
            key = c->typeName() + "#" + std::to_string(n);
        auto fields = inspectToJson(*c);
        // Written after the inspected fields, so the component's own flag replaces a field that is
        // also named "enabled".
        fields["enabled"] = c->enabled();
        comps[key] = std::move(fields);
    }
    // Without the flag the key is absent; with it, an object that has no children gets an empty
    // array.
    if (children) {
        auto& kids = j["children"] = nlohmann::ordered_json::array();
        for (const GameObject* child : object.children())
            kids.push_back(inspectToJson(*child, true));
    }
    return j;
}

}  // namespace engine
