/*
 * Wraps engine calls on interface items so that game code can pass references a scene may have
 * left unset. The small setters and getters act at once and, given null, do nothing or return a
 * fallback. moveLocalY, countTo and blinkHeart only start a tween and return, so their effect is
 * spread over later frames. The rest hands number formatting, vibration, screen capture and
 * address opening to the engine.
 */
#include "game/ui_access.h"

#include "engine/capture/image_codec.h"
#include "engine/capture/screen_capture.h"
#include "engine/core/game_object.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/platform/system_opener.h"
#include "engine/platform/vibration.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo::ui {

void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setTextOn(engine::GameObject* object, const std::string& value) {
    if (!object) return;
    if (auto* t = object->getComponentInChildren<engine::Text>(true)) t->setText(value);
}

std::string text(const engine::Text* t) {
    return t ? t->text() : std::string();
}

engine::GameObject* objectOf(engine::Text* t) {
    return t ? &t->gameObject() : nullptr;
}

void setSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->setSprite(sprite);
}

void show(engine::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

void showImage(engine::Image* image, bool visible) {
    if (image) image->gameObject().setActive(visible);
}

void setInteractable(engine::GameObject* object, bool interactable) {
    if (!object) return;
    if (auto* b = object->getComponent<engine::Button>()) b->setInteractable(interactable);
}

float sliderValue(const engine::Slider* slider, float fallback) {
    return slider ? slider->value() : fallback;
}

// Does not notify the slider's listeners, so putting a stored value on screen is not mistaken for
// the player moving it.
void setSliderValue(engine::Slider* slider, float value) {
    if (slider) slider->setValueWithoutNotify(value);
}

void anchorAt(engine::GameObject* object, Corner corner, engine::Vec2 position) {
    if (!object) return;
    auto* rect = object->getComponent<engine::RectTransform>();
    if (!rect) return;
    // Anchors run from 0 to 1, left to right and bottom to top, so TopRight is {1, 1}.
    engine::Vec2 a{0, 0};
    switch (corner) {
        case Corner::BottomLeft:
            a = {0, 0};
            break;
        case Corner::BottomRight:
            a = {1, 0};
            break;
        case Corner::TopLeft:
            a = {0, 1};
            break;
        case Corner::TopRight:
            a = {1, 1};
            break;
    }
    rect->setAnchor(a);
    rect->setAnchoredPosition(position);
}

// Maps this namespace's Ease to the engine's, which keeps the tween header out of ui_access.h. An
// ease added there but not here would run as Linear.
void moveLocalY(engine::GameObject* object, float y, float seconds, Ease ease) {
    if (!object) return;
    const engine::Ease e = ease == Ease::OutBack  ? engine::Ease::OutBack
                           : ease == Ease::InBack ? engine::Ease::InBack
                                                  : engine::Ease::Linear;
    engine::tween::moveLocalY(object->transform(), y, seconds).setEase(e);
}

void countTo(engine::World& world, engine::Text* text, int from, int to, float seconds,
             std::function<void(int)> onValue) {
    // The count runs on after countTo returns, so the lambda holds its own copy of onValue; a
    // reference would dangle. With no text, onValue still gets the numbers.
    auto update = [text, onValue](int v) {
        if (text) text->setText(engine::formatN0(v));
        if (onValue) onValue(v);
    };
    // Bound to the text's object when there is one, so the count ends with the text.
    auto handle = text ? engine::tween::valueInt(text->gameObject(), from, to, seconds, update)
                       : engine::tween::valueInt(world, from, to, seconds, update);
    handle.setEase(engine::Ease::Linear);
}

void blinkHeart(engine::World&, engine::Image* heart, const std::string& emptySprite) {
    if (!heart) return;
    engine::tween::colorTo(heart->gameObject(), heart->color(), engine::Color{1, 1, 1, 0}, 0.1f)
        .setLoops(6, engine::LoopType::PingPong)
        // The sprite name is the run controller's, which outlives the heart's tween; a copy
        // here would allocate on every hit.
        .onComplete([heart, sprite = &emptySprite] {
            // This reads the caller's own string, so it must not be a temporary: a literal passed
            // as emptySprite would make a string that is gone when blinkHeart returns, before this
            // runs.
            heart->setSprite(*sprite);
            // The fade took the alpha towards 0, so full white is put back to make the empty heart
            // visible.
            heart->setColor(engine::Color::white());
        });
}

// The engine:: prefix is needed: without it the call would find this function again and never end.
// The same holds for format00 and openAddress.
std::string formatN0(double value) {
    return engine::formatN0(value);
}
std::string format00(double value) {
    return engine::format00(value);
}

void vibrate(engine::World& world) {
    // Reduced motion (a comfort setting) shakes no camera.
    if (motion::reducedMotion()) return;
    if (auto* v = engine::findService<engine::Vibration>(world)) v->vibrate();
}

// An empty result means no render system or no captured frame, so callers have to check for it
// before using the bytes.
std::vector<unsigned char> captureScreenJpeg(engine::World& world) {
    auto* render = world.system<engine::RenderSystem>();
    if (!render) return {};
    auto image = engine::captureFrame(render->context().sdl());
    if (!image) return {};
    return engine::encodeJpeg(*image);
}

void openAddress(const std::string& address) {
    (void)engine::openAddress(address);
}

}  // namespace zoomaloo::ui
