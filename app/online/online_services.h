#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/online/sdl_clipboard.h"
#include "services/backend/backend_service.h"
#include "services/backend/client_identity.h"
#include "services/social/social_network.h"

namespace engine {
class MainThreadQueue;
class World;
}  // namespace engine

namespace app {

// The game's online services for one run of the application: one backend client (HTTP when a
// server address is set, the offline stand-in otherwise), one social-network client and the
// installation's identity. Outlives the world it is provided to.
class OnlineServices {
  public:
    struct Config {
        std::string serverUrl;  // "" : offline
        std::filesystem::path dataDir;
        std::string version;
        std::string deviceModel;
    };

    OnlineServices(const Config& config, engine::MainThreadQueue& queue);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Registers the backend, the social network, the identity and the clipboard as the world's
    // services.
    void provideTo(engine::World& world);

    [[nodiscard]] services::BackendService& backend() { return *backend_; }
    [[nodiscard]] services::SocialNetwork& social() { return *social_; }
    [[nodiscard]] const services::ClientIdentity& identity() const { return identity_; }

  private:
    struct OpenerReports;

    services::ClientIdentity identity_;
    // Where the opener's late reports go; cut off before the social client goes.
    std::shared_ptr<OpenerReports> openerReports_;
    std::unique_ptr<services::BackendService> backend_;
    std::unique_ptr<services::SocialNetwork> social_;
    SdlClipboard clipboard_;
};

}  // namespace app
