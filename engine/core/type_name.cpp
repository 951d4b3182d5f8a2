/*
 * Turns a mangled type name into a short readable one, working from the raw name when demangling
 * fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string prettyTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Strip namespaces but keep template arguments intact.
    const auto templ = name.find('<');
    // Searching back from the first '<' turns a::B<c::D> into B<c::D>, not D>.
    const auto scope = name.rfind("::", templ == std::string::npos ? name.size() : templ);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace engine
