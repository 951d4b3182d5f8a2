// The in-run tutorial's interface and world pieces. The pieces start far right of the view and
// scroll with the world; each lesson's wait brings its piece just in front of the character
// when the world stops (the distances below are the lessons' waits at the start speed).
#include "game/scenes/tutorial_interface.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_json.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/scenes/scene_kit.h"
#include "game/world/moving_object.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;

// "anim": 0 the resting pose, 1 a tap, 2 a tap held down.
constexpr const char* kHandController = R"({
  "parameters": [{"name": "anim", "type": "int"}],
  "states": [
    {"name": "Rest", "clip": {"frames": ["ui/tutorial_hand"], "frameRate": 1, "loop": true}},
    {"name": "Tap", "clip": {"frames": ["ui/tutorial_hand", "ui/tutorial_hand_press"],
                             "frameRate": 2.5, "loop": true}},
    {"name": "Hold", "clip": {"frames": ["ui/tutorial_hand", "ui/tutorial_hand_press",
                                         "ui/tutorial_hand_press", "ui/tutorial_hand_press"],
                              "frameRate": 2.5, "loop": true}}
  ],
  "defaultState": "Rest",
  "transitions": [
    {"from": "any", "to": "Rest", "conditions": [{"parameter": "anim", "mode": "equals", "threshold": 0}]},
    {"from": "any", "to": "Tap", "conditions": [{"parameter": "anim", "mode": "equals", "threshold": 1}]},
    {"from": "any", "to": "Hold", "conditions": [{"parameter": "anim", "mode": "equals", "threshold": 2}]}
  ]
})";

engine::Animator& makeHand(engine::GameObject& parent, const char* name, const Place& place) {
    static const auto controller =
        engine::parseAnimatorController(kHandController, "tutorial hand");
    engine::Image& img =
        engine::ui::makeImage(parent, name, place, engine::Color::white(), "ui/tutorial_hand");
    img.setPreserveAspect(true);
    img.setRaycastTarget(false);
    auto& animator = img.gameObject().addComponent<engine::Animator>(controller.controller);
    animator.setUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator.setOnFrameChanged(
        [&img](std::string_view sprite) { img.setSprite(std::string(sprite)); });
    img.gameObject().setActive(false);
    return animator;
}

engine::GameObject& worldPiece(engine::World& world, const char* name, const char* sprite,
                               engine::Vec3 at, int order) {
    engine::SpriteRenderer& r = kit::makeSprite(world, nullptr, name, sprite, at, "Default", order);
    engine::GameObject& o = r.gameObject();
    // Inactive before the mover is added: it takes its speed when it first goes live.
    o.setActive(false);
    o.addComponent<MovingObject>().Speed = 10;
    return o;
}

void buildWorldPieces(engine::World& world, InRunTutorial& tutorial) {
    constexpr float kGround = -5.2f;
    // Shown 2.7 s, 3.2 s and 3 s before the world stops, at a start speed of 20 per second.
    tutorial.tutObstacle = &worldPiece(world, "TutObstacle", "obstacles/normal_Stones",
                                       {-7 + 54 + 4.5f, kGround, 0}, 8);
    tutorial.tutObstacle1 =
        &worldPiece(world, "TutObstacle1", "obstacles/normal_Boxes", {-7 + 64 + 7, kGround, 0}, 8);
    tutorial.tutPlatform = &worldPiece(world, "TutPlatform", "platforms/normal_platform_small",
                                       {-7 + 60 + 5, -1.6f, 0}, 6);
    tutorial.tutPlatform1 = &worldPiece(world, "TutPlatform1", "platforms/normal_platform_medium",
                                        {-7 + 60 + 6, 1.8f, 0}, 6);
    // The checkpoint is a real one: its contact advances the lesson and shows the 50 fans.
    engine::GameObject& flag =
        worldPiece(world, "TutCheckpoint", "pickups/checkpoint_flag_1", {30, kGround, 0}, 9);
    flag.setTag("CheckPoint");
    auto& body = flag.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(0);
    body.setFreezeRotation(true);
    auto& box = flag.addComponent<engine::BoxCollider2D>();
    box.setSize({1.2f, 34});
    box.setOffset({0, 17});
    box.setIsTrigger(true);
    tutorial.tutCheckpoint = &flag;
}

void buildChooser(engine::GameObject& canvas, LevelManager& level, InRunTutorial& tutorial) {
    engine::GameObject& screen = engine::ui::makeStretched(canvas, "ControllerSelectScreen");
    auto& dim = screen.addComponent<engine::Image>();
    dim.setSprite("ui/dim");
    dim.setColor(engine::Color{0, 0, 0, 0.5f});
    engine::Image& card = engine::ui::makeImage(screen, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 520}},
                                                engine::Color::white(), "ui/panel");
    engine::GameObject& c = card.gameObject();
    engine::ui::makeText(c, "Caption", "Choose the side of your fire buttons",
                         {{0.5f, 1}, {0, -55}, {800, 70}}, 40, engine::TextAnchor::MiddleCenter,
                         engine::Color{0.24f, 0.17f, 0.12f, 1})
        .setFontStyle(engine::Text::FontStyle::Bold);
    // Which hand holds the fire buttons: left or right.
    auto choice = [&](const char* name, const char* sprite, float x, bool left) {
        engine::Button& b =
            kit::makeSpriteButton(c, name, sprite, {{0.5f, 0.5f}, {x, 60}, {200, 200}},
                                  [&level, left] { level.ChangeController(left); });
        engine::ui::makeImage(b.gameObject(), "Hand",
                              {{0.5f, 0.5f}, {left ? 40.0f : -40.0f, -10}, {110, 110}},
                              engine::Color::white(), "ui/tutorial_hand")
            .setRaycastTarget(false);
    };
    choice("LeftHand", "ui/button_arrow_left", -190, true);
    choice("RightHand", "ui/button_arrow_right", 190, false);
    engine::Button& confirm =
        kit::makeSpriteButton(c, "Confirm", "ui/icon_check", {{0.5f, 0}, {0, 110}, {130, 130}},
                              [&level] { level.CheckControllerPosition(); });
    confirm.setInteractable(false);
    level.chooseControllerConfirm = &confirm.gameObject();
    screen.setActive(false);
    tutorial.ControllerSelectScreen = &screen;
}

}  // namespace

void buildTutorialInterface(engine::GameObject& runCanvas, engine::GameObject& menuCanvas,
                            LevelManager& level) {
    auto& tutorial = level.gameObject().addComponent<InRunTutorial>();
    // The hand at the character: local (0, -100) of a holder at the character's screen place.
    engine::GameObject& handHolder = engine::ui::makeElement(
        runCanvas, "TutorialHandHolder", {{0.5f, 0.5f}, {-440, -200}, {10, 10}});
    level.handAnimator =
        &makeHand(handHolder, "TutorialHand", {{0.5f, 0.5f}, {0, -100}, {150, 150}});
    tutorial.mainMenuTutorialHand =
        &makeHand(menuCanvas, "MenuTutorialHand", {{0.5f, 0}, {90, 160}, {150, 150}});

    engine::Button& skip = kit::makeLabelButton(
        runCanvas, "SkipTutorialButton", "Skip", "ui/button_bg_grey",
        {{1, 0}, {-160, 330}, {220, 90}}, [&tutorial] { tutorial.SkipTutorial(); }, 40);
    skip.gameObject().setActive(false);
    tutorial.skipTutorialButton = &skip.gameObject();

    // The lesson-complete banner slides like the mission banner and in its place: local y 300
    // (at rest) behind the top row of the run's display, 150 (shown) below it, clear of the
    // fans badge. In the mission banner's clipped area it comes out from below the badges too.
    engine::GameObject* bannerArea = runCanvas.find("MissionBannerWindow/MissionBannerArea");
    if (!bannerArea)
        bannerArea = &engine::ui::makeElement(runCanvas, "TutorialDoneBannerArea",
                                              {{0.5f, 1}, {0, -335}, {10, 10}});
    engine::Image& banner = engine::ui::makeImage(*bannerArea, "TutorialDoneBanner",
                                                  {{0.5f, 0.5f}, {0, 300}, {860, 104}},
                                                  engine::Color::white(), "ui/ribbon");
    tutorial.tutorialDoneText =
        &engine::ui::makeText(banner.gameObject(), "Text", "", {{0.5f, 0.5f}, {0, 5}, {720, 88}},
                              36, engine::TextAnchor::MiddleCenter, engine::Color::white());
    tutorial.tutorialDoneText->setSpriteList({"ui/icon_check"});
    tutorial.tutorialDoneText->setOutline(engine::Color::rgba8(45, 27, 51), 3);
    banner.gameObject().setActive(false);

    buildChooser(runCanvas, level, tutorial);
    buildWorldPieces(level.world(), tutorial);
}

}  // namespace zoomaloo::scene
