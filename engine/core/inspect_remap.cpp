// Reference remapping of template clones, driven by the fields a component lists in inspect().
#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/inspect.h"

namespace engine {

namespace {

// Rewrites references only; every other field is left untouched.
class RemapInspector final : public Inspector {
  public:
    explicit RemapInspector(const CloneMap& map) : map_(map) {}

    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, std::int64_t&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec2&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, Color&) override {}
    // The pointer comes in by reference, so the assignment lands in whatever variable inspect()
    // passed; a component must pass the member itself, since a local copy would lose the new
    // value.
    void field(std::string_view, GameObject*& v) override { v = map_.remap(v); }
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<bool>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    // The check is ignored here: the remapped pointer is stored without being tested against it.
    void reference(std::string_view, Component*& v, ComponentCheck) override { v = map_.remap(v); }
    void objectList(std::string_view, std::vector<GameObject*>& v) override {
        // Entries are overwritten in place through a reference to each pointer, so the list keeps
        // its length and order.
        for (GameObject*& o : v)
            o = map_.remap(o);
    }
    void componentList(std::string_view, std::vector<Component*>& v) override {
        for (Component*& c : v)
            c = map_.remap(c);
    }

  private:
    // Held by reference, so the map must outlive the inspector; remapInspected() keeps the
    // inspector as a local for that one call.
    const CloneMap& map_;
};

}  // namespace

// Reaches only what inspect() reports: a pointer the component does not list there keeps its old
// target.
void remapInspected(Component& component, const CloneMap& map) {
    RemapInspector remap(map);
    component.inspect(remap);
}

void Component::remapReferences(const CloneMap& map) {
    remapInspected(*this, map);
}

}  // namespace engine
