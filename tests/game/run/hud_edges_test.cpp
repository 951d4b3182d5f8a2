// The run's interface stays clear of the screen's edges at every device profile and for either
// hand layout: fire buttons with their key caps, the special-fire count, the power-up timer
// while it shows, hearts, pause and the badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/missions/mission_types.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;

struct Profile {
    const char* name;
    int width;
    int height;
};

struct HudCase {
    Profile profile;
    bool leftHanded;
};

std::string caseName(const ::testing::TestParamInfo<HudCase>& info) {
    std::string n =
        std::string(info.param.profile.name) + (info.param.leftHanded ? "_left" : "_right");
    for (char& ch : n)
        if (ch == '-') ch = '_';
    return n;
}

class HudEdges : public ::testing::TestWithParam<HudCase> {};

// A run in progress on the case's screen and hand layout.
LevelManager& startRunAt(testing::GameWorld& game, const HudCase& c) {
    startRun(game);
    game.world().system<engine::UISystem>()->setScreenSize(c.profile.width, c.profile.height);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsLeftHanded(c.leftHanded);
    lm.CheckControllerPosition();
    return lm;
}

// The widest banner a mission can show.
void showLongestMissionBanner(LevelManager& lm) {
    MissionInfo longest;
    longest.missionDesc = "Destroy XX obstacles with fireballs";
    longest.target = 100;
    lm.MissionCompletedBanner(longest);
}

TEST_P(HudEdges, EveryElementStaysClearOfTheEdges) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-") + caseName({c, 0}));
    LevelManager& lm = startRunAt(game, c);
    lm.SpecialFireButton->parent()->setActive(true);
    lm.SpecialFireButton->setActive(true);
    lm.ShowPowerupTimer("magnet", 5, 0);
    game.run(0.5);  // the timer's slide in and a few layouts

    engine::GameObject* timer = lm.powerupFillIcon->parent();
    ASSERT_NE(timer, nullptr);
    std::vector<std::pair<std::string, engine::GameObject*>> parts = {
        {"fire button", lm.FireButton},
        {"fire key cap", lm.FireButton->find("KeyCap")},
        {"special-fire button", lm.SpecialFireButton},
        {"special-fire key cap", lm.SpecialFireButton->find("KeyCap")},
        {"special-fire count", &lm.SpecialFireCountText->gameObject()},
        {"timer frame", timer->find("Frame")},
        {"timer icon", lm.powerupFillIcon},
        {"pause", lm.pauseBtn},
        {"distance badge", lm.DistanceText->gameObject().parent()},
        {"fans badge", lm.fansCounterText->gameObject().parent()},
        {"berries badge", lm.collectablesText->gameObject().parent()},
        {"fan multiplier", &lm.FanMultiplierTxt->gameObject()},
    };
    // The hearts of the run's lives (the others are hidden).
    for (std::size_t i = 0; i < lm.hearts.size(); ++i)
        if (lm.hearts[i]->gameObject().activeInHierarchy())
            parts.emplace_back("heart " + std::to_string(i), &lm.hearts[i]->gameObject());

    // Four interface units, in pixels: the canvas scales by the geometric mean of the width's
    // and the height's ratio to 1920 x 1080. Nothing may touch the edge or pass it.
    const float w = static_cast<float>(c.profile.width), h = static_cast<float>(c.profile.height);
    const float margin = 4 * std::sqrt(w / 1920 * (h / 1080));
    for (const auto& [what, object] : parts) {
        SCOPED_TRACE(what);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy());
        const auto* rect = object->getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const SDL_FRect r = rect->screenRect();
        EXPECT_GT(r.w, 0);
        EXPECT_GE(r.x, margin);
        EXPECT_GE(r.y, margin);
        EXPECT_LE(r.x + r.w, w - margin);
        EXPECT_LE(r.y + r.h, h - margin);
    }
}

// Whether two screen rectangles share any pixel.
bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The mission banner and the lesson-complete banner, shown below the top row: the fans badge
// (the score) and every other element of the run's display stay readable while they show.
TEST_P(HudEdges, BannersLeaveTheBadgesReadable) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-banner-") + caseName({c, 0}));
    LevelManager& lm = startRunAt(game, c);
    showLongestMissionBanner(lm);
    ASSERT_NE(InRunTutorial::instance, nullptr);
    InRunTutorial::instance->TutorialDone("Collect 20 Berries", 0);
    game.run(0.5);  // both slid down and rest there for a while

    std::vector<std::pair<std::string, engine::GameObject*>> hud = {
        {"distance badge", lm.DistanceText->gameObject().parent()},
        {"fans badge", lm.fansCounterText->gameObject().parent()},
        {"fans figure", &lm.fansCounterText->gameObject()},
        {"fan multiplier", &lm.FanMultiplierTxt->gameObject()},
        {"berries badge", lm.collectablesText->gameObject().parent()},
        {"pause", lm.pauseBtn},
    };
    for (std::size_t i = 0; i < lm.hearts.size(); ++i)
        if (lm.hearts[i]->gameObject().activeInHierarchy())
            hud.emplace_back("heart " + std::to_string(i), &lm.hearts[i]->gameObject());
    engine::GameObject* missionBanner = lm.MissionBannerText->gameObject().parent();
    engine::GameObject* lessonBanner =
        InRunTutorial::instance->tutorialDoneText->gameObject().parent();
    const float h = static_cast<float>(c.profile.height);
    for (engine::GameObject* banner : {missionBanner, lessonBanner}) {
        SCOPED_TRACE(banner->name());
        ASSERT_TRUE(banner->activeInHierarchy());
        const SDL_FRect b = banner->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GT(b.y, 0) << "fully on the screen";
        EXPECT_LT(b.y + b.h, h / 3) << "still at the top";
        for (const auto& [what, object] : hud) {
            SCOPED_TRACE(what);
            ASSERT_TRUE(object->activeInHierarchy());
            EXPECT_FALSE(overlaps(b, object->getComponent<engine::RectTransform>()->screenRect()));
        }
    }
}

// The visible part of a banner: its rectangle cut to the window that clips it.
SDL_FRect visiblePart(const SDL_FRect& banner, const SDL_FRect& window) {
    const float x0 = std::max(banner.x, window.x), y0 = std::max(banner.y, window.y);
    const float x1 = std::min(banner.x + banner.w, window.x + window.w);
    const float y1 = std::min(banner.y + banner.h, window.y + window.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool empty(const SDL_FRect& r) {
    return r.w <= 0 || r.h <= 0;
}

// On its way down and back up, no visible part of the mission banner crosses the top row: it
// comes out from behind a line below the badges and is gone while it rests behind them.
TEST_P(HudEdges, MissionBannerNeverShowsAcrossTheTopRow) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-slide-") + caseName({c, 0}));
    LevelManager& lm = startRunAt(game, c);
    MissionInfo mission;
    mission.missionDesc = "Collect XX berries";
    mission.target = 50;
    engine::GameObject* banner = lm.MissionBannerText->gameObject().parent();
    engine::GameObject* window = banner->parent()->parent();
    ASSERT_NE(window->getComponent<engine::RectMask>(), nullptr);
    const std::vector<std::pair<std::string, engine::GameObject*>> row = {
        {"distance badge", lm.DistanceText->gameObject().parent()},
        {"fans badge", lm.fansCounterText->gameObject().parent()},
        {"fan multiplier", &lm.FanMultiplierTxt->gameObject()},
        {"berries badge", lm.collectablesText->gameObject().parent()},
        {"pause", lm.pauseBtn},
    };
    game.run(0.05);
    const SDL_FRect hidden =
        visiblePart(banner->getComponent<engine::RectTransform>()->screenRect(),
                    window->getComponent<engine::RectTransform>()->screenRect());
    EXPECT_TRUE(empty(hidden)) << "at rest the banner is out of sight";

    lm.MissionCompletedBanner(mission);
    bool seenWhole = false;
    // Down (0.3 s), the stay (3 s) and back up (0.3 s), a frame at a time.
    for (int frame = 0; frame < 240; ++frame) {
        game.run(1.0 / 60);
        if (!banner->activeInHierarchy()) continue;
        const SDL_FRect b = banner->getComponent<engine::RectTransform>()->screenRect();
        const SDL_FRect seen =
            visiblePart(b, window->getComponent<engine::RectTransform>()->screenRect());
        if (empty(seen)) continue;
        seenWhole = seenWhole || (seen.h >= b.h - 0.5f && seen.w >= b.w - 0.5f);
        for (const auto& [what, object] : row) {
            SCOPED_TRACE(what + " at frame " + std::to_string(frame));
            EXPECT_FALSE(
                overlaps(seen, object->getComponent<engine::RectTransform>()->screenRect()));
        }
    }
    EXPECT_TRUE(seenWhole) << "the whole banner shows while it stays";
}

// The word-hunt pop-up of a picked-up letter and the mission banner can show at once: neither
// covers the other, nor the top row.
TEST_P(HudEdges, WordHuntPopupLeavesTheBannerAndTheTopRowClear) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-word-") + caseName({c, 0}));
    LevelManager& lm = startRunAt(game, c);
    showLongestMissionBanner(lm);
    engine::GameObject* popup = lm.inGameCanvas->find("WordHuntPopupManager/Popup");
    ASSERT_NE(popup, nullptr);
    popup->setActive(true);
    popup->find("WordHuntScreen")->setActive(true);
    game.run(0.5);

    const SDL_FRect p = popup->getComponent<engine::RectTransform>()->screenRect();
    const float w = static_cast<float>(c.profile.width), h = static_cast<float>(c.profile.height);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + p.w, w);
    EXPECT_LT(p.y + p.h, h / 2) << "in the upper half, above the play";
    std::vector<std::pair<std::string, engine::GameObject*>> others = {
        {"mission banner", lm.MissionBannerText->gameObject().parent()},
        {"distance badge", lm.DistanceText->gameObject().parent()},
        {"fans badge", lm.fansCounterText->gameObject().parent()},
        {"fan multiplier", &lm.FanMultiplierTxt->gameObject()},
        {"berries badge", lm.collectablesText->gameObject().parent()},
        {"pause", lm.pauseBtn},
    };
    for (std::size_t i = 0; i < lm.hearts.size(); ++i)
        if (lm.hearts[i]->gameObject().activeInHierarchy())
            others.emplace_back("heart " + std::to_string(i), &lm.hearts[i]->gameObject());
    for (const auto& [what, object] : others) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(object->activeInHierarchy());
        EXPECT_FALSE(overlaps(p, object->getComponent<engine::RectTransform>()->screenRect()));
    }
}

// Every lesson and checkpoint text stands on one line at every profile: the longest is
// narrower than the text's box, and the box no wider than the screen.
TEST_P(HudEdges, LessonAndCheckpointTextsStayOnOneLine) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-lines-") + caseName({c, 0}));
    startRun(game);
    auto* ui = game.world().system<engine::UISystem>();
    ui->setScreenSize(c.profile.width, c.profile.height);
    if (!ui->fonts().available()) GTEST_SKIP() << "no font installed";
    LevelManager& lm = *LevelManager::Instance;
    lm.ShowTutorialText("Tap to Jump");
    game.frames(2);
    const auto* rect = lm.dialogText->getComponent<engine::RectTransform>();
    const SDL_FRect box = rect->screenRect();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.w, static_cast<float>(c.profile.width));
    const int pixels =
        static_cast<int>(std::lround(lm.dialogText->fontSize() * rect->pixelsPerUnit().y));
    for (const char* line : {"Collect Berries", "Tap to Jump", "Tap the icon to shoot fireball",
                             "Tap & Hold to jump high", "Double tap to reach upto platform",
                             "Avoid to Fall, Tap to Jump", "New High Score!", "AWESOME!"}) {
        SCOPED_TRACE(line);
        EXPECT_LT(ui->fonts().measure(line, true, false, pixels), box.w);
    }
}

constexpr Profile kProfiles[] = {
    {"desktop", 1280, 720},
    {"phone", 1920, 1080},
    {"tablet", 2048, 1536},
    {"tablet-xl", 2732, 2048},
};

std::vector<HudCase> allCases() {
    std::vector<HudCase> out;
    for (const Profile& p : kProfiles)
        for (bool left : {false, true})
            out.push_back({p, left});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Profiles, HudEdges, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace zoomaloo
