// The revive screen and the end-of-run screens.
#include "game/scenes/revive_screens.h"

#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/gui/gui_manager.h"
#include "framework/input/input_manager.h"
#include "game/missions/mission_details_provider.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/run/revive/revive.h"
#include "game/scenes/mission_panel.h"
#include "game/scenes/scene_kit.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;

// Builds one canvas with the revive screen, the countdown digits, the game-over screen and the
// unlock announcement, and stores their live parts in the Revive and EndOfRun components. Both
// components sit on the run controller's object and are added first, because the builders write
// into their fields and the button callbacks keep references to them. The screens are siblings
// under the canvas, so each can be shown without the others. Everything is built while active and
// hidden at the end, ready to be opened through the stored pointers.
constexpr engine::Color kInk = engine::Color::rgba8(45, 27, 51);

// Makes a full-canvas screen whose background image is tinted black at the given alpha. It is
// returned active: the caller fills it and then hides it.
engine::GameObject& dimmedScreen(engine::GameObject& canvas, const char* name, float alpha) {
    engine::GameObject& screen = engine::ui::makeStretched(canvas, name);
    auto& dim = screen.addComponent<engine::Image>();
    dim.setSprite("ui/dim");
    dim.setColor(engine::Color{0, 0, 0, alpha});
    return screen;
}

// A pill button with an icon and a value text; returns the text.
engine::Text& iconButton(engine::GameObject& parent, const char* name, const char* background,
                         const char* icon, const std::string& value, const Place& place,
                         std::function<void()> onClick, engine::GameObject*& out) {
    // Only the height and width of place drive the inner layout, so one helper serves pills of
    // different sizes.
    engine::Button& b = kit::makeSpriteButton(parent, name, background, place, std::move(onClick));
    // Lets the background stretch to the whole pill instead of keeping the picture's own
    // proportions.
    b.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
    // The icon scales with the height: a pill 110 high gets a 77-unit icon centred about 68 from
    // the left edge, so it ends near 107. It takes no raycasts, which leaves the tap to the button
    // below it.
    engine::ui::makeImage(
        b.gameObject(), "Icon",
        {{0, 0.5f}, {place.size.y * 0.62f, 0}, {place.size.y * 0.7f, place.size.y * 0.7f}},
        engine::Color::white(), icon)
        .setRaycastTarget(false);
    // The text box is 0.6 of the width and shifted right by 0.4 of the height to clear the icon.
    // On a 320 by 110 pill it is 192 wide and moved by 44, so it starts 108 from the left, just
    // past the icon.
    engine::Text& t = engine::ui::makeText(
        b.gameObject(), "Text", value,
        {{0.5f, 0.5f}, {place.size.y * 0.4f, 2}, {place.size.x * 0.6f, place.size.y}}, 44,
        engine::TextAnchor::MiddleCenter, engine::Color::white());
    t.setFontStyle(engine::Text::FontStyle::Bold);
    // Written before the return, so a caller can attach more children to the button in its next
    // statement.
    out = &b.gameObject();
    return t;
}

// revive.blankStar has to be set before this call, since the stars are created with it. The
// mission card spans -850 to -30 and the revive card 90 to 790, so the two never overlap.
void buildRevive(engine::GameObject& canvas, LevelManager& level, Revive& revive) {
    engine::GameObject& screen = dimmedScreen(canvas, "ReviveScreen", 0.6f);
    revive.restartMenuCanvas = &screen;

    // Left: the mission panel on its card.
    engine::Image& missionCard =
        engine::ui::makeImage(screen, "MissionCard", {{0.5f, 0.5f}, {-440, -10}, {820, 860}},
                              engine::Color::white(), "ui/panel");
    buildMissionPanel(missionCard.gameObject(), {{0.5f, 0.5f}, {0, 0}, {800, 840}}, false);

    // Right: level, stars, timer ring, figures and the three buttons.
    engine::Image& card =
        engine::ui::makeImage(screen, "ReviveCard", {{0.5f, 0.5f}, {440, -10}, {700, 860}},
                              engine::Color::white(), "ui/panel_header");
    engine::GameObject& c = card.gameObject();
    revive.missionLevelTxt =
        &engine::ui::makeText(c, "Level", "Level 1", {{0.5f, 1}, {0, -70}, {600, 80}}, 52,
                              engine::TextAnchor::MiddleCenter, engine::Color::white());
    revive.missionLevelTxt->setFontStyle(engine::Text::FontStyle::Bold);
    // Offsets of -84, 0 and 84 leave 12 units between stars 72 wide. The middle one sits at -182
    // instead of -170, which is 12 lower.
    for (int i = 0; i < 3; ++i) {
        engine::Image& star = engine::ui::makeImage(
            c, "Star" + std::to_string(i),
            {{0.5f, 1},
             {(static_cast<float>(i) - 1) * 84, -170 - (i == 1 ? 12.0f : 0.0f)},
             {72, 72}},
            engine::Color::white(), revive.blankStar);
        star.setPreserveAspect(true);
        // Pushed from left to right, so index 0 is the leftmost star.
        revive.stars.push_back(&star);
    }
    // The timer ring fills in 5 s around the heart.
    engine::Image& ring = engine::ui::makeImage(c, "TimerRing", {{0.5f, 1}, {0, -350}, {250, 250}},
                                                engine::Color::white(), "ui/timer_ring_bg");
    ring.setPreserveAspect(true);
    // A child of the ring with the same size and centre, so the growing arc covers the ring's
    // background exactly.
    engine::Image& fill =
        engine::ui::makeImage(ring.gameObject(), "Fill", {{0.5f, 0.5f}, {0, 0}, {250, 250}},
                              engine::Color::white(), "ui/timer_ring_fill");
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Radial360);
    fill.setFillAmount(0);
    fill.setPreserveAspect(true);
    revive.reviveTimer = &fill;
    engine::Image& heart =
        engine::ui::makeImage(ring.gameObject(), "Heart", {{0.5f, 0.5f}, {0, 0}, {110, 110}},
                              engine::Color::white(), "ui/icon_heart");
    heart.setPreserveAspect(true);
    // The heart grows by 12 percent in half a second and shrinks back in the next, without end.
    // Unscaled time keeps it beating while the game's time is slowed or stopped.
    engine::tween::scaleTo(heart.transform(), 1.12f, 0.5f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled();

    revive.fansGOText = &kit::makeBadge(c, "FansBadge", "ui/hud_fan_badge",
                                        {{0.5f, 1}, {-160, -525}, {300, 96}}, "0");
    revive.berriesGOText = &kit::makeBadge(c, "BerriesBadge", "ui/hud_berry_badge",
                                           {{0.5f, 1}, {160, -525}, {300, 96}}, "0");

    // The "100" is just the starting text; the real price is written through the stored pointer.
    revive.BerriesContinueText = &iconButton(
        c, "ReviveBerriesButton", "ui/button_bg_green", "ui/icon_berry", "100",
        {{0.5f, 0}, {-140, 150}, {320, 110}}, [&revive] { revive.ReviveCharacter(); },
        revive.reviveBerriesButton);
    // Has to follow the call above, which sets reviveBerriesButton. As a child of that button the
    // balance is shown and hidden with it, and it hangs 34 below the button's lower edge, on the
    // card, hence the dark ink.
    revive.ReviveScreenTotalBerries = &engine::ui::makeText(
        *revive.reviveBerriesButton, "Wallet", "0", {{0.5f, 0}, {0, -34}, {300, 44}}, 30,
        engine::TextAnchor::MiddleCenter, kInk);
    // This button shows an icon alone, so its text stays empty and the returned reference is
    // dropped.
    iconButton(
        c, "ReviveWatchAdButton", "ui/button_bg_blue", "ui/icon_video", "",
        {{0.5f, 0}, {170, 150}, {240, 110}}, [&revive] { revive.WatchAdToRevive(); },
        revive.revivewatchAdButton);
    engine::Button& skip =
        kit::makeSpriteButton(c, "ReviveSkipButton", "ui/button_close",
                              {{1, 1}, {-40, -40}, {100, 100}}, [&revive] { revive.SkipRevive(); });
    revive.reviveSkipButton = &skip.gameObject();
    screen.setActive(false);

    // The 3-2-1 after a revive stands over the running world, whatever sky or sun is behind
    // it: big bold digits with a wide dark rim. Outside the revive screen, which is closed by
    // then.
    engine::GameObject& digits =
        engine::ui::makeElement(canvas, "ReviveCountdown", {{0.5f, 0.5f}, {0, 0}, {600, 400}});
    engine::Text& digit =
        engine::ui::makeText(digits, "Digit", "3", {{0.5f, 0.5f}, {0, 20}, {600, 320}}, 240,
                             engine::TextAnchor::MiddleCenter, engine::Color::white());
    digit.setFontStyle(engine::Text::FontStyle::Bold);
    digit.setOutline(kInk, 14);
    // Only the digit is hidden; its holder stays active, so activating the digit is enough to show
    // the countdown.
    digit.gameObject().setActive(false);
    revive.countdownText = &digit;
    (void)level;
}

// Makes one row of the statistics card and returns its value text. y counts down from the parent's
// top edge, and holderOut, when given, receives the row object so that more can be attached to it.
engine::Text& statRow(engine::GameObject& parent, const char* name, const char* icon, float y,
                      engine::GameObject** holderOut = nullptr) {
    engine::Image& row = engine::ui::makeImage(parent, name, {{0.5f, 1}, {0, y}, {620, 110}},
                                               engine::Color::white(), "ui/mission_row");
    engine::ui::makeImage(row.gameObject(), "Icon", {{0, 0.5f}, {55, 4}, {62, 62}},
                          engine::Color::white(), icon)
        .setPreserveAspect(true);
    // An invisible filler that fixes the child order: icon 0, spacer 1, value 2. What is attached
    // next becomes index 3, the fourth child, which is where the new-best badge must be; removing
    // the filler would shift it.
    engine::ui::makeElement(row.gameObject(), "Spacer", {{0, 0}, {0, 0}, {1, 1}});
    engine::Text& t =
        engine::ui::makeText(row.gameObject(), "Value", "00", {{0.5f, 0.5f}, {40, 2}, {440, 90}},
                             56, engine::TextAnchor::MiddleCenter, kInk);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    if (holderOut) *holderOut = &row.gameObject();
    return t;
}

// Fills the game-over screen with the statistics card, then builds the unlock screen beside it
// rather than inside it. The portal screen builder later adds its own icons to that unlock screen
// through end.unlockScreen.
void buildEnd(engine::GameObject& canvas, LevelManager& level, EndOfRun& end) {
    engine::GameObject& over = dimmedScreen(canvas, "GameOverScreen", 0.6f);
    end.gameOverScreen = &over;
    // The GUI manager gets the same screen, but only if one exists at this moment; a manager
    // created later would not learn of it.
    if (auto* gui = framework::GUIManager::instance()) gui->GameOverScreen = &over;

    // Statistics.
    engine::GameObject& score =
        engine::ui::makeElement(over, "ScoreScreen", {{0.5f, 0.5f}, {0, 0}, {760, 900}});
    engine::ui::makeImage(score, "Card", {{0.5f, 0.5f}, {0, 0}, {760, 900}}, engine::Color::white(),
                          "ui/panel_header");
    engine::ui::makeImage(score, "Trophy", {{0.5f, 1}, {0, -80}, {120, 120}},
                          engine::Color::white(), "ui/icon_trophy")
        .setPreserveAspect(true);
    // The rows are 130 apart and 110 high, which leaves 20 units between them.
    end.distanceTravelledTxt = &statRow(score, "DistanceRow", "ui/icon_distance", -240);
    // Filled by the statRow call below, and needed right after it as the parent of the badge.
    engine::GameObject* fansRow = nullptr;
    end.TotalFansTxt = &statRow(score, "FansRow", "ui/icon_fan", -370, &fansRow);
    // The new-best badge is the fourth child of the fans text's holder.
    engine::Image& best = engine::ui::makeImage(*fansRow, "NewBest", {{1, 1}, {-20, 0}, {150, 90}},
                                                engine::Color::white(), "ui/badge_new");
    best.setPreserveAspect(true);
    best.gameObject().setActive(false);
    end.newBestBadge = &best.gameObject();
    end.totalBerriesTxt = &statRow(score, "BerriesRow", "ui/icon_berry", -500);
    engine::GameObject* doubleButton = nullptr;
    iconButton(
        score, "DoubleBerriesButton", "ui/button_bg_orange", "ui/icon_video", "x2",
        {{0.5f, 1}, {0, -640}, {300, 110}}, [&end] { end.DoubleBerries(); }, doubleButton);
    end.doubleBerriesButton = doubleButton;
    // Restart and home run the same three steps and differ only in the flag given to RestartLevel.
    // Keep BankRun first, so that it works on the finished run before the level is restarted.
    kit::makeSpriteButton(score, "RestartButton", "ui/button_restart",
                          {{0.5f, 0}, {-110, 90}, {150, 150}}, [&level, &end] {
                              end.BankRun();
                              level.RestartLevel(true);
                              level.GameOverAction();
                          });
    kit::makeSpriteButton(score, "HomeButton", "ui/button_home", {{0.5f, 0}, {110, 90}, {150, 150}},
                          [&level, &end] {
                              end.BankRun();
                              level.RestartLevel(false);
                              level.GameOverAction();
                          });
    // The card has its own switch inside the game-over screen: both must be active before the
    // statistics can be seen.
    score.setActive(false);
    end.scoreScreen = &score;

    // The unlock announcement: a wheel turning behind the new Hoofling or portal. A screen of
    // its own: the portal screen shows it over the menu too.
    engine::GameObject& unlock = dimmedScreen(canvas, "UnlockScreen", 0.6f);
    // Created before the portraits and portals, so they are drawn over it. The portal screen
    // builder may swap its picture, but this tint stays.
    engine::Image& wheel =
        engine::ui::makeImage(unlock, "Chakra", {{0.5f, 0.5f}, {0, 40}, {760, 760}},
                              engine::Color::rgba8(255, 220, 90, 150), "ui/spinner");
    wheel.setPreserveAspect(true);
    end.chakra = &wheel.gameObject();
    engine::GameObject& holder =
        engine::ui::makeElement(unlock, "CharacterHolder", {{0.5f, 0.5f}, {0, 40}, {380, 380}});
    end.characterHolder = &holder;
    end.CharacterImage =
        &engine::ui::makeImage(holder, "CharacterImage", {{0.5f, 0.5f}, {0, 0}, {380, 380}},
                               engine::Color::white(), "characters/hoofling_03_portrait");
    end.CharacterImage->setPreserveAspect(true);
    // The portal pictures share their centre with the character holder, so an announcement should
    // have one of them active at a time. The portals start off, while the holder stays on inside
    // the hidden screen.
    end.NightPortal =
        &engine::ui::makeImage(unlock, "NightPortal", {{0.5f, 0.5f}, {0, 40}, {300, 420}},
                               engine::Color::white(), "pickups/portal_night")
             .gameObject();
    end.SnowPortal =
        &engine::ui::makeImage(unlock, "SnowPortal", {{0.5f, 0.5f}, {0, 40}, {300, 420}},
                               engine::Color::white(), "pickups/portal_snow")
             .gameObject();
    end.NightPortal->setActive(false);
    end.SnowPortal->setActive(false);
    end.unlockMessage =
        &engine::ui::makeText(unlock, "UnlockMessage", "", {{0.5f, 0.5f}, {0, -300}, {1200, 180}},
                              64, engine::TextAnchor::MiddleCenter, engine::Color::white());
    end.unlockMessage->setFontStyle(engine::Text::FontStyle::Bold);
    // The callback holds end by reference and reads scoreScreen when tapped, so it passes on
    // whatever the field points to at that time.
    engine::Button& next = kit::makeSpriteButton(
        unlock, "ContinueButton", "ui/button_arrow_right", {{0.5f, 0}, {0, 90}, {140, 140}},
        [&end] { end.CloseUnlockScreen(end.scoreScreen); });
    // Hidden apart from its screen: opening the announcement does not bring the button up, it has
    // to be activated separately.
    next.gameObject().setActive(false);
    // Kept as an object, not as a Button; the portal screen builder fetches the Button component
    // from it to share the same button.
    end.unlockContinueButton = &next.gameObject();
    unlock.setActive(false);
    end.unlockScreen = &unlock;
    over.setActive(false);
}

}  // namespace

// Call it once per run controller, as each call adds another pair of components and another
// canvas. It has to come before buildPortalScreen, which looks for EndOfRun and its unlock screen
// on the same controller.
void buildReviveScreens(engine::World& world, LevelManager& level) {
    auto& revive = level.gameObject().addComponent<Revive>();
    auto& end = level.gameObject().addComponent<EndOfRun>();
    engine::GameObject& canvas = engine::ui::makeCanvas(world, "ReviveCanvas", 50);
    // The order matters for drawing: later children of the canvas lie over earlier ones, so the
    // end screens cover the revive screen and the countdown.
    buildRevive(canvas, level, revive);
    buildEnd(canvas, level, end);
    // A run that ended on the end screens is left through their restart and home buttons: a
    // tap elsewhere must not cut the announcement or the count-up short.
    if (auto* input = level.getComponent<framework::InputManager>()) input->onGameOverPress = [] {};
}

}  // namespace zoomaloo::scene
