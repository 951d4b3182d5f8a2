#pragma once

#include <memory>
#include <optional>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_service.h"
#include "services/backend/http_backend_service.h"

namespace services {

// The HTTP client when a server address is configured (port non-zero), the offline stand-in
// otherwise.
[[nodiscard]] std::unique_ptr<BackendService> makeBackendService(
    const std::optional<HttpBackendConfig>& config, engine::MainThreadQueue& queue);

}  // namespace services
