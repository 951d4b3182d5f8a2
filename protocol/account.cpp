/*
 * Converts identity kinds to and from their wire strings. The JSON functions build on the two
 * string functions, so a new kind must be added to both of those.
 */
#include "protocol/account.h"

namespace protocol {

const char* toString(IdentityKind kind) noexcept {
    switch (kind) {
        case IdentityKind::Device:
            return "device";
        case IdentityKind::AltDevice:
            return "alt_device";
        case IdentityKind::Custom:
            return "custom";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "device";
}

// Matching is exact and case-sensitive: "Device" gives no value.
std::optional<IdentityKind> identityKindFromString(std::string_view text) noexcept {
    if (text == "device") return IdentityKind::Device;
    if (text == "alt_device") return IdentityKind::AltDevice;
    if (text == "custom") return IdentityKind::Custom;
    return std::nullopt;
}

void to_json(Json& j, const IdentityKind& v) {
    j = toString(v);
}

void from_json(const Json& j, IdentityKind& v) {
    if (!j.is_string()) throw ParseError("identity kind must be a string");
    auto kind = identityKindFromString(j.get<std::string>());
    if (!kind) throw ParseError("identity kind must be \"device\", \"alt_device\" or \"custom\"");
    // Assigned only after both checks, so a failed parse leaves `v` unchanged.
    v = *kind;
}

}  // namespace protocol
