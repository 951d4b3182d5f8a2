#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;
class Inspector;

// The component's inspected fields as JSON, in the order the component lists them: numbers,
// booleans and strings as themselves, vectors as [x, y(, z)], colours as [r, g, b, a], object
// references by path (null when none), enumerations as integers.
[[nodiscard]] nlohmann::ordered_json inspectToJson(const Component& component);
// The same for any description of fields (an inspected record without a component).
[[nodiscard]] nlohmann::ordered_json inspectToJson(const std::function<void(Inspector&)>& describe);
// {"name", "path", "tag", "layer", "active", "components": {TypeName: fields...}}; with
// `children` the subtree under "children".
[[nodiscard]] nlohmann::ordered_json inspectToJson(const GameObject& object, bool children = false);

}  // namespace engine
