#include "game/world/scenery/parallax.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {

using D = Parallax::PossibleDirections;

// The layer's size along its axis and the position of the copy beside it.
float sizeAlong(D d, engine::Vec3 size) {
    switch (d) {
        case D::Left:
        case D::Right:
            return size.x;
        case D::Up:
        case D::Down:
            return size.y;
        case D::Forwards:
        case D::Backwards:
            return size.z;
    }
    return size.x;
}

engine::Vec3 axisOf(D d) {
    switch (d) {
        case D::Left:
        case D::Right:
            return {1, 0, 0};
        case D::Up:
        case D::Down:
            return {0, 1, 0};
        case D::Forwards:
        case D::Backwards:
            return {0, 0, 1};
    }
    return {1, 0, 0};
}

float dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

engine::Vec3 Parallax::directionOf(PossibleDirections d) {
    switch (d) {
        case D::Left:
            return {-1, 0, 0};
        case D::Right:
            return {1, 0, 0};
        case D::Up:
            return {0, 1, 0};
        case D::Down:
            return {0, -1, 0};
        case D::Forwards:
            return {0, 0, 1};
        case D::Backwards:
            return {0, 0, -1};
    }
    return {-1, 0, 0};
}

void Parallax::start() {
    const engine::Vec3 p = transform().position();
    _width = sizeAlong(ParallaxDirection, Size());
    _newPosition = p + axisOf(ParallaxDirection) * _width;
    _direction = directionOf(ParallaxDirection);
    if (!shouldClone) return;
    // The copy starts from this layer's settings: it measures itself, but makes no copy.
    shouldClone = false;
    engine::GameObject& copy = world().instantiate(
        gameObject(), transform().parent() ? &transform().parent()->gameObject() : nullptr);
    shouldClone = true;
    copy.transform().copyLocalFrom(transform());
    copy.transform().setPosition(_newPosition);
    copy.setName(gameObject().name() + "_copy");
    _clone = &copy;
    _initialPosition = p;
    if (auto* other = copy.getComponent<Parallax>()) {
        other->shouldClone = false;
        other->_initialPosition = p;
        other->partner_ = this;
        partner_ = other;
        other->mergeBG = mergeBG;
    }
    // Re-skinned with the layer: its sprite joins the parent's theme applier.
    if (auto* changer = copy.getComponent<ImageChanger>()) {
        if (engine::Transform* parent = transform().parent())
            if (auto* handler = parent->gameObject().getComponent<levelHandler>())
                handler->levelObj.push_back(changer);
    }
}

void Parallax::onEnable() {
    // A layer hidden by a theme and shown again rejoins its partner instead of coming back where
    // it was left.
    if (!started() || !partner_ || !partner_->isActiveAndEnabled() || _width <= 0) return;
    const engine::Vec3 axis = axisOf(ParallaxDirection);
    const engine::Vec3 other = partner_->transform().position();
    const float along = dot(other - _initialPosition, axis);
    // The partner is ahead of the start: this one goes behind it, else in front of it.
    const float side = along > 0 ? -1.0f : 1.0f;
    transform().setPosition(other + axis * (_width * side));
}

bool Parallax::ShouldResetPosition() const {
    const engine::Vec3 p = transform().position();
    const engine::Vec3& i = _initialPosition;
    switch (ParallaxDirection) {
        case D::Left:
            return p.x + _width < i.x;
        case D::Right:
            return i.x < p.x - _width;
        case D::Up:
            return i.y < p.y - _width;
        case D::Down:
            return i.y > p.y + _width;
        case D::Forwards:
            return i.z < p.z - _width;
        case D::Backwards:
            return i.z > p.z + _width;
    }
    return false;
}

void Parallax::placeSeamCover() const {
    if (!mergeBG) return;
    // The join is the trailing edge of the one of the pair that is ahead (along the direction
    // of travel): the other's trailing edge is open. Both copies place it, so the last one to
    // move in a frame leaves it right, also in the frame one of them wraps.
    const Parallax* ahead = this;
    if (partner_ && partner_->isActiveAndEnabled() &&
        dot(partner_->transform().position() - transform().position(), _direction) > 0)
        ahead = partner_;
    float coverWidth = 0;
    if (auto* r = mergeBG->getComponent<engine::Renderer>()) coverWidth = r->bounds().size().x;
    const engine::Vec3 p = ahead->transform().position();
    const float towards = _direction.x <= 0 ? 1.0f : -1.0f;
    mergeBG->transform().setPosition({p.x + towards * (_width / 2 - coverWidth / 2), p.y, p.z});
}

void Parallax::update() {
    const float dt = time().deltaTime();
    if (time().timeScale() <= 0 || dt <= 0) return;  // paused: nothing moves
    const float runSpeed = LevelManager::Instance ? LevelManager::Instance->Speed : 0.0f;
    _movement = _direction * (ParallaxSpeed / 10.0f) * runSpeed * dt;
    transform().translate(_movement);
    if (ShouldResetPosition()) {
        transform().translate(-_direction * (_width * 2));
        LevelManager* lm = LevelManager::Instance;
        if (lm && lm->bgIndex == 8 && imageChanger) imageChanger->SpawnChristmasObjects();
    }
    placeSeamCover();
}

void Parallax::remapReferences(const engine::CloneMap& map) {
    ObjectBounds::remapReferences(map);
    _clone = map.remap(_clone);
    imageChanger = map.remap(imageChanger);
    mergeBG = map.remap(mergeBG);
    partner_ = nullptr;
}

void Parallax::inspect(engine::Inspector& in) {
    ObjectBounds::inspect(in);
    in.field("canChangeBackground", canChangeBackground);
    in.field("ParallaxSpeed", ParallaxSpeed);
    in.field("ParallaxDirection", ParallaxDirection);
    in.field("_clone", _clone);
    in.field("_movement", _movement);
    in.field("_initialPosition", _initialPosition);
    in.field("_newPosition", _newPosition);
    in.field("_direction", _direction);
    in.field("_width", _width);
    in.field("shouldClone", shouldClone);
    in.field("imageChanger", imageChanger);
    in.field("noOfImageChanged", noOfImageChanged);
    in.field("mergeBG", mergeBG);
}

}  // namespace zoomaloo
