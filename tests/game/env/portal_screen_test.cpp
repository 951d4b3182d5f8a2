// The portal screen played as a player would, by its buttons on the real "Game" scene: every
// unlock price with the exact balance, one berry short and nothing; the level gates; a portal
// is never charged twice; "Selected" only for an unlocked portal; choosing a portal switches the
// world as running through it does.
#include "game/env/portal_manager.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/env/portal_unlock_screen.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/shell/audio_manager.h"
#include "game/shop/hoofling_selection.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using P = Constants::portals;
using E = Constants::environments;

// The menu of a returning player with the portal screen open.
class Screen {
  public:
    // A returning player at `level` with `berries`, on the menu with the portal screen open.
    void open(int level, int berries) {
        game_.boot("StartScreen");
        Constants& c = Constants::Instance();
        c.SetIsTutorialDone(true);
        c.record().MissionNumber = level;
        c.SetTotalBerries(berries);
        game_.world().scenes().loadImmediately("Game");
        game_.frames(2);
        pm_ = game_.world().findObjectOfType<PortalManager>(true);
        ASSERT_NE(pm_, nullptr);
        screen_ = &pm_->gameObject();
        EXPECT_EQ(screen_->name(), "PortalScreen");
        EXPECT_FALSE(screen_->activeSelf()) << "hidden until asked for";
        // Opened as the player opens it: the character screen's portal tab.
        auto* hs = game_.world().findObjectOfType<HooflingSelection>(true);
        ASSERT_NE(hs, nullptr);
        ASSERT_NE(hs->portalScreenToogle, nullptr);
        hs->portalScreenToogle->setIsOn(true);
        ASSERT_TRUE(screen_->activeSelf());
        game_.frames(1);
    }
    // Presses a button of the screen by its path below the panel.
    void click(const std::string& path) {
        engine::GameObject* o = screen_->find("Panel/PortalPanel/" + path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        o->getComponent<engine::Button>()->onClick().invoke();
        game_.frames(1);
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = screen_->find("Panel/PortalPanel/" + path);
        return o && o->activeInHierarchy();
    }
    std::string text(const engine::Text* t) { return t ? t->text() : "<none>"; }
    bool noticeShown() {
        LevelManager* lm = LevelManager::Instance;
        return lm && lm->notEnoughBerriesGO && lm->notEnoughBerriesGO->activeSelf();
    }

    testing::GameWorld game_{"portal-screen"};
    engine::GameObject* screen_ = nullptr;
    PortalManager* pm_ = nullptr;
};

class PortalScreen : public ::testing::Test, public Screen {};

struct Price {
    const char* card;
    int number;
    P portal;
    int level;  // a mission level that opens it
    int price;
};
constexpr Price kPrices[] = {
    {"Portal_Night", 1, P::Night, 2, PortalManager::kNightPortalPrice},
    {"Portal_Snow", 2, P::Snow, 5, PortalManager::kSnowPortalPrice},
    {"Portal_Halloween", 3, P::Halloween, 1, PortalManager::kHalloweenPortalPrice},
};

TEST_F(PortalScreen, EveryPriceWithTheExactBalanceOneShortAndNothing) {
    for (const Price& p : kPrices) {
        for (const int balance : {p.price, p.price - 1, 0}) {
            SCOPED_TRACE(std::string(p.card) + " with " + std::to_string(balance));
            Screen s;
            s.open(p.level, balance);
            PortalManager* pm_ = s.pm_;
            const std::string unlock = p.number == 3
                                           ? std::string(p.card) + "/UnlockButtons/UnlockButton"
                                           : std::string(p.card) + "/UnlockButton";
            s.click(unlock);
            Constants& c = Constants::Instance();
            const bool bought = balance >= p.price;
            EXPECT_EQ(c.isPortalUnlocked(p.portal), bought);
            EXPECT_EQ(c.TotalBerries(), bought ? 0 : balance) << "nothing charged when short";
            EXPECT_EQ(s.noticeShown(), !bought);
            EXPECT_EQ(s.text(pm_->totalBerries), engine::formatN0(bought ? 0 : balance));
            EXPECT_EQ(s.shown(std::string(p.card) + "/Buttons/SelectButton"), bought);
            if (bought && p.number == 3) {
                EndOfRun* end = EndOfRun::instance;
                ASSERT_NE(end, nullptr);
                EXPECT_EQ(s.text(end->unlockMessage), "YAY !!\nNew Portal Unlocked!");
                EXPECT_TRUE(end->unlockScreen->activeInHierarchy()) << "over the menu";
                EXPECT_TRUE(pm_->unlockScreen->halloweenPortalIcon->activeSelf());
                EXPECT_EQ(s.text(pm_->halloweenUnlockText), "Unlocked");
                EXPECT_EQ(pm_->halloweenColorFill->fillAmount(), 1);
                s.game_.run(3);  // the continue button comes after the animation
                pm_->unlockScreen->continueButton->onClick().invoke();
                EXPECT_FALSE(end->unlockScreen->activeInHierarchy());
                EXPECT_FALSE(end->scoreScreen->activeInHierarchy()) << "no score screen";
            }
        }
    }
}

TEST_F(PortalScreen, AnUnlockedPortalIsNotChargedAgain) {
    open(6, 40000);
    click("Portal_Snow/UnlockButton");
    ASSERT_TRUE(Constants::Instance().isPortalUnlocked(P::Snow));
    EXPECT_EQ(Constants::Instance().TotalBerries(), 25000);
    pm_->UnlockPortal(2);  // the button is gone; a call anyway
    pm_->UnlockPortal(4);  // christmas is open from the start
    EXPECT_EQ(Constants::Instance().TotalBerries(), 25000);
}

TEST_F(PortalScreen, LevelGatesShowTheirProgressAndRefuseTheUnlock) {
    open(1, 50000);
    EXPECT_EQ(text(pm_->nightUnlockText), "Unlocks after Level 2");
    EXPECT_NEAR(pm_->nightColorFill->fillAmount(), 1.0f / 3, 1e-5f);
    EXPECT_EQ(text(pm_->snowUnlockText), "Unlocks after Level 5");
    EXPECT_NEAR(pm_->snowColorFill->fillAmount(), 1.0f / 6, 1e-5f);
    click("Portal_Night/UnlockButton");
    EXPECT_FALSE(Constants::Instance().isPortalUnlocked(P::Night));
    EXPECT_EQ(Constants::Instance().TotalBerries(), 50000);
    EXPECT_FALSE(noticeShown());
    // Christmas is open from the start and can be chosen.
    EXPECT_TRUE(shown("Portal_Christmas/Buttons/SelectButton"));
    EXPECT_FALSE(shown("Portal_Christmas/UnlockButtons"));
    EXPECT_EQ(text(pm_->christmasUnlockText), "Unlocked");
}

TEST_F(PortalScreen, SelectedShowsOnlyForAnUnlockedPortal) {
    // A new install stores the night portal as chosen while it is still locked.
    open(1, 0);
    EXPECT_EQ(Constants::Instance().store().getInt("portalselected", 0), 1);
    for (engine::Text* t : pm_->selectButton)
        EXPECT_EQ(text(t), "Select");
    pm_->UsePortal(1);  // locked: nothing happens
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::normal);
}

TEST_F(PortalScreen, ChoosingAPortalSwitchesTheWorldAsItsPortalDoes) {
    open(3, 0);
    Constants::Instance().SetPortalUnlocked(P::Night);
    screen_->setActive(false);
    screen_->setActive(true);  // opened again: night now has its select button
    click("Portal_Night/Buttons/SelectButton");
    LevelManager& lm = *LevelManager::Instance;
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::night);
    EXPECT_EQ(lm.bgIndex, 5);
    EXPECT_TRUE(lm.meteor->activeSelf()) << "the meteors, as the portal shows them";
    EXPECT_EQ(AudioManager::instance->lastEffect(), "portalEnter 0");
    EXPECT_EQ(Constants::Instance().store().getInt("portalselected", 0), 1);
    EXPECT_EQ(text(pm_->selectButton[0]), "Selected");
    click("Portal_Christmas/Buttons/SelectButton");
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::christmas);
    EXPECT_FALSE(lm.meteor->activeSelf());
    EXPECT_EQ(text(pm_->selectButton[0]), "Select");
    EXPECT_EQ(text(pm_->selectButton[3]), "Selected");
    engine::GameObject* trees = game_.world().find("Parallax/Layer_trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_EQ(trees->getComponent<engine::SpriteRenderer>()->sprite(),
              "backgrounds/christmas_trees");
}

}  // namespace
}  // namespace zoomaloo
