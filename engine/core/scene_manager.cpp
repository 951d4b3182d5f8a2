/*
 * Keeps a table of scene builders and decides when one runs. A plain load only records a name in
 * pending_, and an async load counts down its frames before doing the same; endOfFrame() then
 * builds at most one scene per call. loadImmediately() skips that wait and goes straight to
 * build(), where all paths meet.
 */
#include "engine/core/scene_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void SceneManager::add(std::string name, SceneBuilder builder) {
    for (auto& e : scenes_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::has(std::string_view name) const {
    return findEntry(name) != nullptr;
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (const auto& e : scenes_)
        out.push_back(e.name);
    return out;
}

// The pointer leads into scenes_, so it holds only until add() grows the vector.
const SceneManager::Entry* SceneManager::findEntry(std::string_view name) const {
    for (const auto& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::load(std::string_view name) {
    if (!findEntry(name)) {
        spdlog::error("scene '{}' is not registered; staying in '{}'", name, active_);
        return false;
    }
    // A second load before the frame ends overwrites the first.
    pending_ = std::string(name);
    return true;
}

bool SceneManager::loadImmediately(std::string_view name) {
    const Entry* entry = findEntry(name);
    if (!entry) {
        spdlog::error("scene '{}' is not registered", name);
        return false;
    }
    build(*entry);
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(std::string_view name,
                                                        int preparationFrames) {
    if (!findEntry(name)) {
        spdlog::error("scene '{}' is not registered; staying in '{}'", name, active_);
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->scene_ = std::string(name);
    load->framesTotal_ = std::max(1, preparationFrames);
    load->framesLeft_ = load->framesTotal_;
    async_.push_back(load);
    return load;
}

void SceneManager::endOfFrame() {
    // With 8 preparation frames, two calls give 0.9 * 2 / 8 = 0.225; the eighth reaches 0.9 and
    // the ninth can activate.
    for (std::size_t i = 0; i < async_.size(); ++i) {
        auto& load = *async_[i];
        if (load.framesLeft_ > 0) {
            --load.framesLeft_;
            load.progress_ = 0.9f * static_cast<float>(load.framesTotal_ - load.framesLeft_) /
                             static_cast<float>(load.framesTotal_);
            continue;
        }
        // A name already pending, from load() or an earlier async load, keeps this one waiting for
        // a later frame.
        if (load.allowSceneActivation && pending_.empty()) {
            pending_ = load.scene_;
            load.progress_ = 1.0f;
            load.done_ = true;
        }
    }
    std::erase_if(async_, [](const auto& l) { return l->done_; });

    if (pending_.empty()) return;
    const Entry* entry = findEntry(pending_);
    // Cleared before building, so a load() made by the builder or a hook stays queued for the next
    // call.
    pending_.clear();
    if (entry) build(*entry);
}

void SceneManager::build(const Entry& entry) {
    // Copies first: the unloaded objects' onDestroy hooks and the builder itself may register
    // scenes and so move the entry.
    std::string name = entry.name;
    SceneBuilder builder = entry.builder;
    world_.unloadSceneObjects();
    // Set after the unload, so onDestroy hooks still read the old scene's name.
    active_ = std::move(name);
    ++loadCount_;
    spdlog::info("scene '{}' loading", active_);
    builder(world_);
    // Index loop: a callback may register another one.
    for (std::size_t i = 0; i < loadedCallbacks_.size(); ++i)
        loadedCallbacks_[i](active_);
}

}  // namespace engine
