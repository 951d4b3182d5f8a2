/*
 * Chooses between online and offline play once, at construction, and owns the resulting clients. A
 * usable server address gives an HTTP backend and social client sharing one endpoint; an empty or
 * unusable one leaves `http` unset, which selects the offline social client and is passed on to
 * the backend factory. Browser failures travel back through a shared OpenerReports, which outlives
 * this object if an opener thread still holds it.
 */
#include "app/online/online_services.h"

#include <mutex>

#include <spdlog/spdlog.h>

#include "app/online/device_id.h"
#include "app/online/server_address.h"
#include "app/online/system_opener.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "protocol/title.h"
#include "services/backend/backend_factory.h"
#include "services/social/http_social_network.h"
#include "services/social/offline_social_network.h"

namespace app {

// The opener reports a page it could not show from a thread of its own, possibly after this
// object is gone: the reports reach the social client only while it lives.
struct OnlineServices::OpenerReports {
    std::mutex mutex;
    services::HttpSocialNetwork* social = nullptr;

    // The lock is held during the call, so cutOff waits for a report in progress and the client
    // cannot be destroyed in the middle of it.
    void notOpened() {
        std::lock_guard lock(mutex);
        if (social) social->loginPageNotOpened();
    }
    void cutOff() {
        std::lock_guard lock(mutex);
        social = nullptr;
    }
};

OnlineServices::OnlineServices(const Config& config, engine::MainThreadQueue& queue) {
    identity_.deviceId = loadOrMakeDeviceId(config.dataDir);
    identity_.version = config.version;
    identity_.deviceModel = config.deviceModel;
    identity_.titleId = protocol::kTitleId;

    std::optional<services::HttpBackendConfig> http;
    if (!config.serverUrl.empty()) {
        std::string error;
        if (auto endpoint = parseServerAddress(config.serverUrl, error)) {
            http = services::HttpBackendConfig{*endpoint, identity_.titleId};
        } else {
            spdlog::error("app: backend address \"{}\" not usable ({}); playing offline",
                          config.serverUrl, error);
        }
    }
    backend_ = services::makeBackendService(http, queue);
    if (http) {
        // Shared with the opener's callback, so a late report still finds a live mutex and pointer
        // holder after this object is gone.
        openerReports_ = std::make_shared<OpenerReports>();
        auto social = std::make_unique<services::HttpSocialNetwork>(
            services::HttpSocialNetwork::Config{
                http->endpoint, config.dataDir, protocol::kSocialAppId,
                [reports = openerReports_](const std::string& address) {
                    openInBrowser(address, [reports] { reports->notOpened(); });
                },
                std::chrono::minutes(5)},
            queue);
        // The client's callback needs the reports object before the client exists, so the pointer
        // is filled in afterwards; until then a report finds null and does nothing.
        openerReports_->social = social.get();
        social_ = std::move(social);
    } else {
        social_ = std::make_unique<services::OfflineSocialNetwork>(queue);
    }
}

OnlineServices::~OnlineServices() {
    // This body runs before the members are destroyed, so the pointer is cleared while the social
    // client is still alive. There are no reports to cut off when offline.
    if (openerReports_) openerReports_->cutOff();
}

void OnlineServices::provideTo(engine::World& world) {
    engine::provideService(world, backend_.get());
    engine::provideService(world, social_.get());
    engine::provideService(world, &identity_);
    // The type is spelled out so that the clipboard is registered under the game's interface;
    // deduction would give SdlClipboard.
    engine::provideService<zoomaloo::TextClipboard>(world, &clipboard_);
}

}  // namespace app
