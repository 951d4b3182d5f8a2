#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// Readable class name of a type without its namespaces ("LevelManager", not
// "zoomaloo::LevelManager"), for the inspector, dumps and scripted calls.
std::string prettyTypeName(const std::type_info& type);

}  // namespace engine
