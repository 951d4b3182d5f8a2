#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "game/missions/mission_manager.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"

namespace zoomaloo::testing {

// The two long-lived managers of a launch over a real store on disk. reboot() is a restart of
// the app: a new world over the same folder.
class MissionWorld {
  public:
    explicit MissionWorld(const std::string& name) {
        engine::log::Options quiet;
        quiet.console = false;
        engine::log::init(quiet);
        dir_ = std::filesystem::temp_directory_path() /
               ("zoomaloo-missions-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    ~MissionWorld() {
        shutDown();
        std::filesystem::remove_all(dir_);
    }

    // Starts (or restarts) the app; `before` edits the store first, as a stored record would.
    template <class F>
    MissionManager& boot(F&& before) {
        shutDown();
        store_ = std::make_unique<engine::Settings>(dir_);
        before(*store_);
        store_->flush();
        world_ = std::make_unique<engine::World>();
        Constants::Instance().Bind(store_.get(), [] { return ScreenMetrics{1920, 1080, 96}; });
        world_->createObject("BackendManager").addComponent<BackendManager>();
        manager_ = &world_->createObject("MissionManager").addComponent<MissionManager>();
        engine::HeadlessDriver(*world_).step();
        return *manager_;
    }
    MissionManager& boot() {
        return boot([](engine::Settings&) {});
    }

    MissionManager& manager() { return *manager_; }
    engine::Settings& store() { return *store_; }
    PlayerData& record() { return Constants::Instance().record(); }
    static int errorCount() { return static_cast<int>(engine::log::capturedErrors().size()); }

  private:
    void shutDown() {
        if (world_) Constants::Instance().Bind(nullptr, {});
        world_.reset();
        store_.reset();
        manager_ = nullptr;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Settings> store_;
    std::unique_ptr<engine::World> world_;
    MissionManager* manager_ = nullptr;
};

// Puts three open missions into the live slots, as a level load would.
inline void setMissions(MissionManager& m, MissionInfo a, MissionInfo b, MissionInfo c) {
    m.mission1 = std::move(a);
    m.mission2 = std::move(b);
    m.mission3 = std::move(c);
}

inline MissionInfo open(MissionData::MissionTypes type, float target, bool cumulative = true) {
    MissionInfo m;
    m.missionType = static_cast<int>(type);
    m.missionDesc = "test";
    m.target = target;
    m.isCarryForward = cumulative;
    return m;
}

}  // namespace zoomaloo::testing
