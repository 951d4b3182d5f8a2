/*
 * Picks the HTTP or the offline backend from the configured address.
 */
#include "services/backend/backend_factory.h"

#include <spdlog/spdlog.h>

#include "services/backend/offline_backend_service.h"

namespace services {

std::unique_ptr<BackendService> makeBackendService(const std::optional<HttpBackendConfig>& config,
                                                   engine::MainThreadQueue& queue) {
    // The empty optional is tested first because the later tests dereference it. A host with port
    // 0 still counts as not configured.
    if (!config || config->endpoint.host.empty() || config->endpoint.port == 0) {
        spdlog::info("backend: no server address configured, playing offline");
        return std::make_unique<OfflineBackendService>(queue);
    }
    return std::make_unique<HttpBackendService>(*config, queue);
}

}  // namespace services
