#include "game/world/hoofling_look.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/game_manager.h"
#include "game/run/jumper.h"

namespace zoomaloo {

void HooflingLook::onCreate() {
    renderer_ = getComponent<engine::SpriteRenderer>();
    jumper_ = getComponent<Jumper>();
}

void HooflingLook::remapReferences(const engine::CloneMap&) {
    renderer_ = nullptr;
    jumper_ = nullptr;
    shown_ = nullptr;
}

void HooflingLook::update() {
    if (!renderer_ || !jumper_) return;
    auto* gm = framework::GameManager::instance();
    const bool menu = gm && gm->status() == framework::GameStatus::MainMenu;
    const float vy = jumper_->body() ? jumper_->body()->velocity().y : 0.0f;
    const char* pose;
    if (jumper_->grounded()) {
        if (menu) {
            pose = "_idle";
        } else {
            runClock_ += time().deltaTime() * RunFramesPerSecond;
            pose = (static_cast<int>(runClock_) % 2) ? "_run_2" : "_run_1";
        }
    } else if (jumper_->_numberOfJumpsLeft == 0 && vy > 0) {
        pose = "_double_jump";
    } else {
        pose = vy > 0 ? "_jump" : "_fall";
    }
    if (pose == shown_) return;  // same literal: nothing to rebuild
    shown_ = pose;
    // Composed in a kept buffer: a fresh prefix + pose string would allocate on every change.
    spriteName_.assign(SpritePrefix).append(pose);
    renderer_->setSprite(spriteName_);
}

}  // namespace zoomaloo
