#include "game/run/camera_movement.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void CameraMovement::start() {
    if (!camera) camera = engine::Camera::main(world());
    if (!bossBee && LevelManager::Instance) bossBee = LevelManager::Instance->BossBee;
    const std::string& model = Constants::Instance().deviceModel;
    largeTablet_ = !largeTabletModelPrefix.empty() && model.starts_with(largeTabletModelPrefix);
    if (!largeTablet_) return;
    if (camera) {
        engine::Transform& t = camera->transform();
        engine::Vec3 p = t.position();
        p.x = largeTabletCamSize;
        t.setPosition(p);
    }
    if (bossBee) {
        engine::Vec3 p = bossBee->transform().position();
        p.x = Pos;
        bossBee->transform().setPosition(p);
    }
    placeTryOutButton();
}

void CameraMovement::update() {
    const LevelManager* lm = LevelManager::Instance;
    const Jumper* player = lm ? lm->playerReference : nullptr;
    if (!player || player->IsFlying || !camera) return;
    // Any tween on the camera's object counts: the zooms' own size and height tweens, and the
    // flight's moves, which end a little after the landing clears IsFlying.
    const bool cameraMoving = engine::tween::isTweening(camera->gameObject());
    if (player->transform().position().y > highCharacterY) {
        // Started again each time the last one ends while the character stays high; it then
        // goes from 14 to 14 and changes nothing.
        if (!cameraMoving) zoomTo(highSize, highY, false);
    } else if (camera->orthographicSize() != normalSize && !cameraMoving) {
        zoomTo(normalSize, normalY, true);
    }
}

void CameraMovement::zoomTo(float size, float y, bool settleExactly) {
    engine::Camera* cam = camera;
    engine::tween::value(*cam, cam->orthographicSize(), size, zoomDuration, [cam](float v) {
        cam->setOrthographicSize(v);
    }).onComplete([cam, size, settleExactly] {
        // The narrowing must end on the normal size exactly: the rule above compares it.
        if (settleExactly) cam->setOrthographicSize(size);
    });
    engine::tween::moveY(cam->transform(), y, zoomDuration);
}

void CameraMovement::setTryOutButton(engine::GameObject* button) {
    tryOutButton_ = button;
    if (started()) placeTryOutButton();
}

void CameraMovement::placeTryOutButton() {
    if (largeTablet_ && tryOutButton_)
        tryOutButton_->transform().setLocalPosition(largeTabletTryOutPosition);
}

void CameraMovement::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    camera = map.remap(camera);
    bossBee = map.remap(bossBee);
    tryOutButton_ = map.remap(tryOutButton_);
}

void CameraMovement::inspect(engine::Inspector& in) {
    in.field("Pos", Pos);
    in.field("largeTabletModelPrefix", largeTabletModelPrefix);
    in.field("bossBee", bossBee);
    in.field("normalSize", normalSize);
    in.field("normalY", normalY);
    in.field("highSize", highSize);
    in.field("highY", highY);
    in.field("highCharacterY", highCharacterY);
    in.field("zoomDuration", zoomDuration);
    in.field("camera", camera);
}

}  // namespace zoomaloo
