// The mission panel: a card with the level ribbon, three mission rows, the stars and the two
// unlock medals. Used by the pause screen and the revive screen.
#include "game/scenes/mission_panel.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/missions/mission_details_provider.h"
#include "game/scenes/scene_kit.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;

constexpr engine::Color kInk = engine::Color::rgba8(45, 27, 51);
constexpr engine::Color kGold = engine::Color::rgba8(255, 210, 63);

// Makes an image that is drawn only as far as its fill amount says. It starts at 0, so the strike
// and the tick can't be seen until something raises the amount. It takes no raycasts, so it never
// catches a tap meant for the row or its skip button.
engine::Image& filled(engine::GameObject& parent, const char* name, const Place& place,
                      const char* sprite, engine::Image::FillMethod method) {
    engine::Image& img = engine::ui::makeImage(parent, name, place, engine::Color::white(), sprite);
    img.setType(engine::Image::Type::Filled);
    img.setFillMethod(method);
    img.setFillAmount(0);
    img.setRaycastTarget(false);
    return img;
}

}  // namespace

// The component is attached first and its pointers and lists are filled in step by step, so
// nothing should read them before this function returns. The reference returned is to the
// component on the new "MissionPanel" object.
MissionDetailsProvider& buildMissionPanel(engine::GameObject& parent, const Place& place,
                                          bool withSkipButtons) {
    engine::GameObject& root = engine::ui::makeElement(parent, "MissionPanel", place);
    // The panel builds itself whenever its screen is shown (the component goes live).
    auto& panel = root.addComponent<MissionDetailsProvider>();
    // Widths follow the place, but heights and vertical offsets are fixed numbers: the medals end
    // 652 below the top edge however tall the place is.
    const float w = place.size.x;
    const float h = place.size.y;

    engine::GameObject& active = engine::ui::makeStretched(root, "ActiveScreen");
    panel.activeScreen = &active;
    // Level ribbon with the fan multiplier beside it.
    engine::Image& ribbon =
        engine::ui::makeImage(active, "LevelRibbon", {{0.5f, 1}, {0, -50}, {w * 0.62f, 96}},
                              engine::Color::white(), "ui/ribbon");
    panel.MissionLabel = &engine::ui::makeText(
        ribbon.gameObject(), "Label", "Level 1", {{0.5f, 0.5f}, {0, 6}, {w * 0.5f, 80}}, 44,
        engine::TextAnchor::MiddleCenter, engine::Color::white());
    panel.MissionLabel->setFontStyle(engine::Text::FontStyle::Bold);
    panel.fanMultiplier =
        &engine::ui::makeText(active, "FanMultiplier", "x1", {{1, 1}, {-70, -50}, {120, 70}}, 44,
                              engine::TextAnchor::MiddleCenter, kGold);
    panel.fanMultiplier->setFontStyle(engine::Text::FontStyle::Bold);

    // Three stars under the ribbon.
    for (int i = 0; i < 3; ++i) {
        // The offsets come out at -76, 0 and 76, and the middle star hangs 10 lower than its
        // neighbours, at -146. The sprite is read from the component, so the component must exist
        // by now.
        engine::Image& star = engine::ui::makeImage(
            active, "Star" + std::to_string(i),
            {{0.5f, 1},
             {(static_cast<float>(i) - 1) * 76, -136 - (i == 1 ? 10.0f : 0.0f)},
             {64, 64}},
            engine::Color::white(), panel.blankStar);
        star.setPreserveAspect(true);
        // Pushed from left to right, so the index in the list is the star's position.
        panel.stars.push_back(&star);
    }

    // Mission rows.
    const float rowW = w - 60;
    const float rowH = 104;
    for (int n = 1; n <= 3; ++n) {
        // Rows step down by 118, their height plus a gap of 14: -230, -348 and -466.
        const float y = -230.0f - static_cast<float>(n - 1) * (rowH + 14);
        engine::Image& row = engine::ui::makeImage(active, "Mission" + std::to_string(n),
                                                   {{0.5f, 1}, {0, y}, {rowW, rowH}},
                                                   engine::Color::white(), "ui/mission_row");
        engine::GameObject& r = row.gameObject();
        // The icon sits in the row's yellow disc.
        engine::Image& icon =
            engine::ui::makeImage(r, "Icon", {{0, 0.5f}, {rowW * 0.0886f, 4}, {58, 58}},
                                  engine::Color::white(), "ui/icon_mission");
        icon.setPreserveAspect(true);
        const float textX = rowW * 0.18f;
        // The width kept free on the right is for the tick, plus the skip button if there is one.
        // The button is 80 wide and centred 130 from the right edge, so it begins at 170, just
        // where the text ends. With w = 700, rowW is 640, textX 115.2 and textW 354.8.
        const float textW = rowW - textX - (withSkipButtons ? 170 : 110);
        engine::Text& text = engine::ui::makeText(
            r, "Text", "", {{0, 0.5f}, {textX, 2}, {textW, rowH - 16}, {0, 0.5f}}, 28,
            engine::TextAnchor::MiddleLeft, kInk);
        // Strike-through across the text, drawn left to right.
        engine::Image& strike =
            filled(r, "Strike", {{0, 0.5f}, {textX, 2}, {textW, 10}, {0, 0.5f}},
                   "ui/progress_fill_orange", engine::Image::FillMethod::Horizontal);
        // The tick grows in from the bottom at the row's right end.
        engine::Image& tick = filled(r, "Tick", {{1, 0.5f}, {-60, 4}, {64, 64}}, "ui/icon_check",
                                     engine::Image::FillMethod::Vertical);
        tick.setPreserveAspect(true);
        // Both lists get one entry per row, so mission n is at index n - 1.
        panel.strikeImage.push_back(&strike);
        panel.checkImage.push_back(&tick);
        if (withSkipButtons) {
            // The row number is captured by value because the loop variable is gone by the time of
            // a tap. SkipMission gets it counted from 1, unlike the list indexes.
            engine::Button& skip = kit::makeSpriteButton(r, "SkipButton", "ui/button_video",
                                                         {{1, 0.5f}, {-130, 4}, {80, 80}},
                                                         [&panel, n] { panel.SkipMission(n); });
            // Without skip buttons this list stays empty, so check its size before indexing it by
            // mission.
            panel.skipMissions.push_back(&skip.gameObject());
        }
        if (n == 1) panel.Mission1Text = &text, panel.Mission1Icon = &icon;
        if (n == 2) panel.Mission2Text = &text, panel.Mission2Icon = &icon;
        if (n == 3) panel.Mission3Text = &text, panel.Mission3Icon = &icon;
    }

    // Unlock medals with their "levels to go" lines, and the berries total.
    const float medalsY = -230.0f - 3 * (rowH + 14) - 30;
    // Builds one medal and its line of text, which starts 10 past the medal's right edge. `line`
    // is a reference to a pointer, so the text goes straight into the panel's field, while the
    // medal itself is returned.
    auto medal = [&](const char* name, const char* sprite, float x, engine::Text*& line) {
        engine::Image& m = engine::ui::makeImage(active, name, {{0.5f, 1}, {x, medalsY}, {76, 76}},
                                                 engine::Color::white(), sprite);
        m.setPreserveAspect(true);
        line = &engine::ui::makeText(active, std::string(name) + "Text", "Coming Soon !!",
                                     {{0.5f, 1}, {x + 48, medalsY}, {w * 0.3f, 60}, {0, 0.5f}}, 26,
                                     engine::TextAnchor::MiddleLeft, kInk);
        return &m;
    };
    // With w = 700 this line of text runs from -267 to -57, which leaves 33 before the portal
    // medal's left edge at -24.
    panel.hooflingMedal =
        medal("HooflingMedal", "ui/medal_gold", -w * 0.45f, panel.characterUnlockText);
    panel.portalMedal = medal("PortalMedal", "ui/medal_silver", w * 0.02f, panel.portalUnlockText);
    (void)h;

    // Every level done: a trophy in place of the rows.
    engine::GameObject& inactive = engine::ui::makeStretched(root, "InactiveScreen");
    engine::Image& trophy =
        engine::ui::makeImage(inactive, "Trophy", {{0.5f, 0.5f}, {0, 20}, {260, 260}},
                              engine::Color::white(), "ui/icon_trophy");
    trophy.setPreserveAspect(true);
    // These stars are filled from the start and are not put in the panel's list, which holds only
    // those of the active screen.
    for (int i = 0; i < 3; ++i)
        engine::ui::makeImage(inactive, "Star" + std::to_string(i),
                              {{0.5f, 0.5f}, {(static_cast<float>(i) - 1) * 90, -170}, {76, 76}},
                              engine::Color::white(), panel.filledStar)
            .setPreserveAspect(true);
    // Both screens stretch over the same area, so this one starts hidden to keep it from being
    // drawn over the rows.
    inactive.setActive(false);
    panel.inactiveScreen = &inactive;
    return panel;
}

}  // namespace zoomaloo::scene
