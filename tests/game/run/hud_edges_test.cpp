// The run's interface stays clear of the screen's edges at every device profile and for either
// hand layout: fire buttons with their key caps, the special-fire count, the power-up timer
// while it shows, hearts, pause and the badges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

TEST_P(HudEdges, EveryElementStaysClearOfTheEdges) {
    const HudCase& c = GetParam();
    testing::GameWorld game(std::string("hud-") + caseName({c, 0}));
    startRun(game);
    game.world().system<engine::UISystem>()->setScreenSize(c.profile.width, c.profile.height);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsLeftHanded(c.leftHanded);
    lm.CheckControllerPosition();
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
    startRun(game);
    game.world().system<engine::UISystem>()->setScreenSize(c.profile.width, c.profile.height);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsLeftHanded(c.leftHanded);
    lm.CheckControllerPosition();
    MissionInfo longest;
    longest.missionDesc = "Destroy XX obstacles with fireballs";
    longest.target = 100;
    lm.MissionCompletedBanner(longest);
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
