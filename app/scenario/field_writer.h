#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace app {

// Sets one inspected field of a live object's component from text, through the component's own
// inspect() description (the one `expect field` and the dump read), so a script can put the game
// into a chosen state: a run just short of a distance, a timer almost run out.
//
// OBJECT is an object name or path (object_lookup.h): the first object that matches and is not a
// template, active or not. COMPONENT is its type name, "Type#2" for a second of one type.
// VALUE reads as the field's type: numbers, true/false, text, "x,y" or "x,y,z" for vectors and
// "r,g,b[,a]" (0..1) for colours; enumerations take their integer; a reference takes an object
// name or path, or "none" (a component reference: the first component of its type on that object);
// record members are named "record.member". Lists are not set. A published record without a
// component ("Constants") is named as both OBJECT and COMPONENT. A field whose component shows a
// copy rather than the real member does not take the value: that is reported as an error too, so a
// script never believes a write that did not happen. Returns an error text, or empty on success.
[[nodiscard]] std::string setField(const engine::World& world, std::string_view object,
                                   std::string_view component, std::string_view field,
                                   const std::string& value);

}  // namespace app
