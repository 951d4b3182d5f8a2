// The main menu's jump hint: in a free place of the menu at every device profile, and out of
// sight while a pop-up covers the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shell/rate_us.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// One screen size to run the menu at. The name goes into the game world's name and into the test's
// own name, where GoogleTest takes only letters, digits and underscores.
struct Profile {
    const char* name;
    int width;
    int height;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from x
// 0 to 10 and b starting at 10, b.x < a.x + a.w is 10 < 10 and fails.
bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Menu {
    testing::GameWorld game;
    // The player's name is stored here, before boot, so the scene finds it already set when it
    // starts.
    explicit Menu(const std::string& name) : game(name) {
        game.store().setInt("IsPlayerNameSet", 1);
        game.store().setString("PlayerName", "Zoe");
    }
    void boot(const Profile& p) {
        game.boot("Game");
        Constants::Instance().SetIsTutorialDone(true);
        Constants::Instance().SetPlayerAge(12);
        // Set before the half second runs, so the rectangles read afterwards come from frames at
        // the profile's size.
        game.world().system<engine::UISystem>()->setScreenSize(p.width, p.height);
        game.run(0.5);
    }
    engine::GameObject& canvas() { return *LevelManager::Instance->menuCanvas; }
    engine::Text& hint() {
        engine::GameObject* o = canvas().find("Hint");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<engine::Text>();
    }
};

class MenuHint : public ::testing::TestWithParam<Profile> {};

TEST_P(MenuHint, OverlapsNoOtherPartOfTheMenu) {
    const Profile& p = GetParam();
    Menu menu(std::string("menu-hint-") + p.name);
    menu.boot(p);
    const SDL_FRect h = menu.hint().getComponent<engine::RectTransform>()->screenRect();
    // Screen y grows downwards: at a height of 720 the hint must lie between 180 and 540.
    EXPECT_GT(h.y, p.height * 0.25f) << "below the logo's place";
    EXPECT_LT(h.y + h.h, p.height * 0.75f) << "above the ground and the Hoofling on it";
    const float screen = static_cast<float>(p.width) * static_cast<float>(p.height);
    int checked = 0;
    for (engine::GameObject* part : menu.canvas().children()) {
        // The hint would overlap itself, and an inactive part is not on show.
        if (part == &menu.hint().gameObject() || !part->activeInHierarchy()) continue;
        const auto* rect = part->getComponent<engine::RectTransform>();
        if (!rect) continue;
        const SDL_FRect r = rect->screenRect();
        // At 1280 by 720 the limit is 307200 square pixels; a part filling the screen has 921600
        // and would overlap the hint wherever it stood.
        if (r.w * r.h > screen / 3) continue;  // a backdrop or overlay of the whole menu
        SCOPED_TRACE(part->name());
        EXPECT_FALSE(overlaps(h, r));
        ++checked;
    }
    // Without this the test would also pass if the loop skipped every part.
    EXPECT_GT(checked, 5) << "the logo, play button, badges and side buttons";
}

TEST_P(MenuHint, GoesOutOfSightWhileAPopupCoversTheMenu) {
    const Profile& p = GetParam();
    Menu menu(std::string("menu-hint-popup-") + p.name);
    menu.boot(p);
    // Visible first, so that the 0 below is a change and not the hint's usual state.
    EXPECT_FLOAT_EQ(menu.hint().color().a, 1);
    engine::GameObject& popup = MenuManager::instance->rateusPopup->gameObject();
    popup.setActive(true);
    menu.game.frames(2);
    EXPECT_FLOAT_EQ(menu.hint().color().a, 0) << "under the rating pop-up";
    popup.setActive(false);
    menu.game.frames(2);
    EXPECT_FLOAT_EQ(menu.hint().color().a, 1) << "back once the pop-up closes";
}

constexpr Profile kProfiles[] = {
    {"desktop", 1280, 720},
    {"phone", 1920, 1080},
    {"tablet", 2048, 1536},
    {"tablet_xl", 2732, 2048},
};

INSTANTIATE_TEST_SUITE_P(Profiles, MenuHint, ::testing::ValuesIn(kProfiles),
                         [](const ::testing::TestParamInfo<Profile>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zoomaloo
