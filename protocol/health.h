#pragma once

#include <cstdint>
#include <string>

#include "protocol/describe.h"

namespace protocol {

// GET routes::kHealth (no ticket): 200 when the server can reach its store, else 503 with
// status "unavailable".
struct HealthResponse {
    std::string status = "ok";
    std::string storage;  // "sqlite" or "postgresql"
    std::int32_t schemaVersion = 0;
    std::string titleId;
    template <class V>
    void describe(V& v) {
        v.req("status", status);
        v.req("storage", storage);
        v.req("schemaVersion", schemaVersion);
        v.req("titleId", titleId);
    }
};

}  // namespace protocol
