#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "game/online/backend_manager.h"
#include "game/online/online_outbox.h"
#include "game/run/constants.h"
#include "services/backend/client_identity.h"
#include "services/backend/http_backend_service.h"
#include "services/backend/offline_backend_service.h"
#include "services/social/http_social_network.h"
#include "services/social/offline_social_network.h"
#include "tests/services/backend/support/server_process.h"

namespace zoomaloo::testing {

// One start of the game's online side: a world with the store in `dir`, the real backend and
// social clients (to `server`, or the offline ones when it is null) and a BackendManager that
// migrates and logs in as it starts. A second OnlineWorld on the same `dir` is the next start
// of the same installation.
class OnlineWorld {
  public:
    OnlineWorld(const std::filesystem::path& dir, services::testing::ServerProcess* server,
                std::string deviceId = "0123456789abcdef0123456789abcdef")
        : dir_(dir) {
        engine::log::Options quiet;
        quiet.console = false;
        engine::log::init(quiet);
        std::filesystem::create_directories(dir_);
        store_ = std::make_unique<engine::Settings>(dir_);
        world_ = std::make_unique<engine::World>();
        scope_ = std::make_unique<engine::WorldScope>(*world_);
        Constants::Instance().Bind(store_.get(), [] { return ScreenMetrics{1920, 1080, 96}; });
        identity_.deviceId = std::move(deviceId);
        identity_.version = "0.1.0";
        identity_.deviceModel = "Test Device";
        identity_.titleId = services::testing::ServerProcess::kTitleId;
        if (server) {
            services::HttpEndpoint e;
            e.port = server->port();
            e.connectTimeout = std::chrono::milliseconds(2000);
            backend_ = std::make_unique<services::HttpBackendService>(
                services::HttpBackendConfig{e, identity_.titleId}, world_->mainThread());
            social_ = std::make_unique<services::HttpSocialNetwork>(
                services::HttpSocialNetwork::Config{e, dir_, "zoomaloo",
                                                    [this](const std::string& address) {
                                                        if (openBrowser) openBrowser(address);
                                                    },
                                                    std::chrono::seconds(20)},
                world_->mainThread());
        } else {
            backend_ = std::make_unique<services::OfflineBackendService>(world_->mainThread());
            social_ = std::make_unique<services::OfflineSocialNetwork>(world_->mainThread());
        }
        engine::provideService(*world_, store_.get());
        engine::provideService<services::BackendService>(*world_, backend_.get());
        engine::provideService<services::SocialNetwork>(*world_, social_.get());
        engine::provideService(*world_, &identity_);
    }
    ~OnlineWorld() {
        world_->forEachObject([this](engine::GameObject& o) {
            if (!o.parent()) world_->destroyImmediate(&o);
        });
        social_.reset();
        backend_.reset();
        scope_.reset();
        world_.reset();
        store_.reset();
    }

    // Creates the manager (as the splash scene does) and runs its first frame: it migrates the
    // record and sends its login.
    BackendManager& start() {
        engine::GameObject& o = world_->createObject("BackendManager");
        manager_ = &o.addComponent<BackendManager>();
        frame();
        return *manager_;
    }

    void frame() { world_->step(1.0f / 60.0f); }
    // Runs frames until `done` holds; the wall-clock guard only keeps a broken test from hanging.
    bool until(const std::function<bool()>& done,
               std::chrono::seconds guard = std::chrono::seconds(20)) {
        const auto giveUp = std::chrono::steady_clock::now() + guard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs until every write of the outbox was taken (logged in, nothing waiting or on its way).
    bool synced() {
        return until([this] { return manager_->IsLoggedIn && manager_->outbox().empty(); });
    }

    BackendManager& manager() { return *manager_; }
    engine::World& world() { return *world_; }
    engine::Settings& store() { return *store_; }
    services::BackendService& backend() { return *backend_; }
    services::SocialNetwork& social() { return *social_; }
    std::function<void(const std::string&)> openBrowser;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Settings> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::WorldScope> scope_;
    services::ClientIdentity identity_;
    std::unique_ptr<services::BackendService> backend_;
    std::unique_ptr<services::SocialNetwork> social_;
    BackendManager* manager_ = nullptr;
};

// A fresh temporary folder per test, removed afterwards.
inline std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("zoomaloo-online-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace zoomaloo::testing
