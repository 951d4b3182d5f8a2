/*
 * Assembles the objects that scene builders share: camera, sprites, buttons, badges, fader and
 * progress bar. Most helpers create an object, set up its components and return a reference to the
 * part a caller goes on to change. Label buttons are built on sprite buttons, which pass through
 * withClick, so both kinds get the click sound without the caller asking.
 */
#include "game/scenes/scene_kit.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/audio_manager.h"

namespace zoomaloo::kit {

// Braces evaluate left to right, so Ground is defined before Player. The drop shadow looks up
// "Ground" by name for its mask, so rename both together.
Layers defineLayers(engine::World& world) {
    engine::Layers& l = world.layers();
    Layers out{l.define("Ground"), l.define("Player")};
    return out;
}

engine::GameObject& makeCamera(engine::World& world, float orthographicSize,
                               engine::Color background) {
    engine::GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    auto& c = cam.addComponent<engine::Camera>();
    c.setOrthographicSize(orthographicSize);
    c.setBackgroundColor(background);
    return cam;
}

engine::SpriteRenderer& makeSprite(engine::World& world, engine::GameObject* parent,
                                   std::string name, std::string sprite, engine::Vec3 position,
                                   std::string sortingLayer, int order, float scale) {
    engine::GameObject& o = world.createObject(std::move(name), parent);
    // A child's position is relative to its parent; without a parent it is a world position.
    if (parent) {
        o.transform().setLocalPosition(position);
    } else {
        o.transform().setPosition(position);
    }
    o.transform().setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(std::move(sprite));
    r.setSortingLayer(std::move(sortingLayer));
    r.setOrderInLayer(order);
    return r;
}

// The audio manager is looked up at each press, so a button may be made before it exists and is
// silent while there is none. Sprite and label buttons already have this listener; calling it on
// them again would add a second.
void withClick(engine::Button& button) {
    button.onClick().addListener([] {
        if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    });
}

engine::Button& makeSpriteButton(engine::GameObject& parent, std::string name, std::string sprite,
                                 const engine::ui::Place& place, std::function<void()> onClick) {
    engine::Image& img =
        engine::ui::makeImage(parent, name, place, engine::Color::white(), std::move(sprite));
    img.setPreserveAspect(true);
    auto& b = img.gameObject().addComponent<engine::Button>();
    b.setTargetGraphic(&img);
    withClick(b);
    // An empty function is left out, since calling one would throw; such a button only clicks.
    if (onClick) b.onClick().addListener(std::move(onClick));
    return b;
}

engine::Button& makeLabelButton(engine::GameObject& parent, std::string name, std::string label,
                                std::string backgroundSprite, const engine::ui::Place& place,
                                std::function<void()> onClick, float fontSize) {
    engine::Button& b = makeSpriteButton(parent, std::move(name), std::move(backgroundSprite),
                                         place, std::move(onClick));
    // Undoes the aspect lock set by makeSpriteButton, so the background fills the whole place. The
    // image is on the button's own object, so the lookup finds it.
    b.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
    engine::Text& t = engine::ui::makeText(
        b.gameObject(), "Text", std::move(label), {{0.5f, 0.5f}, {0, 4}, place.size}, fontSize,
        engine::TextAnchor::MiddleCenter, engine::Color::white());
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return b;
}

engine::Text& makeBadge(engine::GameObject& parent, std::string name, std::string sprite,
                        const engine::ui::Place& place, std::string value) {
    engine::Image& img =
        engine::ui::makeImage(parent, name, place, engine::Color::white(), std::move(sprite));
    // The text is shifted right and narrowed by the badge's height. At 200 x 60 it is 140 wide,
    // centred 21 right of the middle, with size 30 type. The place must be wider than it is tall.
    engine::Text& t = engine::ui::makeText(
        img.gameObject(), "Value", std::move(value),
        {{0.5f, 0.5f}, {place.size.y * 0.35f, 0}, {place.size.x - place.size.y, place.size.y}},
        place.size.y * 0.5f, engine::TextAnchor::MiddleCenter, engine::Color::white());
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

// Starts fully opaque, so it covers the canvas until its alpha is lowered. It is no raycast
// target, so presses are not caught by it even when it is invisible.
engine::Image& makeFader(engine::GameObject& canvas) {
    engine::GameObject& o = engine::ui::makeStretched(canvas, "Fader");
    auto& img = o.addComponent<engine::Image>();
    img.setColor(engine::Color{0, 0, 0, 1});
    img.setRaycastTarget(false);
    return img;
}

engine::Image& makeProgressBar(engine::GameObject& parent, std::string name,
                               const engine::ui::Place& place) {
    engine::Image& frame = engine::ui::makeImage(parent, std::move(name), place,
                                                 engine::Color::white(), "ui/progress_frame");
    // The margin grows with the bar's height: 9 for a bar 50 tall.
    engine::GameObject& fillArea =
        engine::ui::makeStretched(frame.gameObject(), "Fill", place.size.y * 0.18f);
    auto& fill = fillArea.addComponent<engine::Image>();
    fill.setSprite("ui/progress_fill");
    // The fill amount only takes effect on a Filled image; it starts at 0, an empty bar.
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setFillAmount(0);
    return fill;
}

}  // namespace zoomaloo::kit
