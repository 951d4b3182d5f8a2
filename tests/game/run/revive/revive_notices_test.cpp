// What the revive screen tells the player when an advert cannot be shown or the berries do not
// reach, and that nothing it opened is left over the results.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/run/revive/no_video_notice.h"
#include "game/shell/toast.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;
using testing::ReviveWorld;
using testing::status;

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

const Toast& toastOf(ReviveWorld& w) {
    const Toast* toast = w.game.world().findObjectOfType<Toast>(true);
    EXPECT_NE(toast, nullptr);
    return *toast;
}

TEST(ReviveNoticesTest, NoVideoOfflineSaysSoAndTheTimerGoesOn) {
    ReviveWorld w("novideo");
    w.startRun(0);  // no network: the offline stand-in has nothing to show
    w.die();
    w.game.run(1);
    const float before = w.revive().reviveProgress;
    w.revive().WatchAdToRevive();
    EXPECT_EQ(toastOf(w).lastMessage, kNoVideoText);
    EXPECT_TRUE(shown(toastOf(w).panel));
    EXPECT_FALSE(shown(w.lm().notEnoughBerriesGO)) << "the berries offer is not the answer";
    EXPECT_EQ(status(), GameStatus::LifeLost);
    w.game.run(1);
    EXPECT_GT(w.revive().reviveProgress, before + 0.15f) << "the timer goes on";
    w.game.run(4);
    EXPECT_EQ(status(), GameStatus::GameOver);
    EXPECT_FALSE(shown(w.lm().notEnoughBerriesGO));
    EXPECT_FALSE(shown(toastOf(w).panel)) << "the toast has left by the results";
}

TEST(ReviveNoticesTest, NoVideoToastLeavesWithTheReviveScreen) {
    ReviveWorld w("novideoskip");
    w.startRun(0);
    w.die();
    w.revive().WatchAdToRevive();
    ASSERT_TRUE(shown(toastOf(w).panel));
    w.revive().SkipRevive();
    EXPECT_EQ(status(), GameStatus::GameOver);
    EXPECT_FALSE(shown(toastOf(w).panel));
}

TEST(ReviveNoticesTest, TimerHoldsWhileAnAdvertIsAskedForAndGoesOnAfterNoFill) {
    ReviveWorld w("heldnofill");
    w.startRun(0, true);
    w.die();
    w.game.run(1);
    w.revive().WatchAdToRevive();
    const float asked = w.revive().reviveProgress;
    w.game.run(6);  // longer than the whole timer
    EXPECT_EQ(status(), GameStatus::LifeLost);
    EXPECT_FLOAT_EQ(w.revive().reviveProgress, asked);
    w.ads.answer(services::AdResult::NoFill);
    EXPECT_EQ(toastOf(w).lastMessage, kNoVideoText);
    EXPECT_FALSE(shown(w.lm().notEnoughBerriesGO));
    w.game.run(1);
    EXPECT_GT(w.revive().reviveProgress, asked + 0.15f);
    EXPECT_EQ(status(), GameStatus::LifeLost);
    w.game.run(4.5);
    EXPECT_EQ(status(), GameStatus::GameOver);
}

// The not-enough notice covers the screen and its timer: the timer waits for the player, and a
// skip from under it takes the notice away with the revive screen.
TEST(ReviveNoticesTest, NotEnoughNoticeHoldsTheTimerAndLeavesWithTheScreen) {
    struct Case {
        const char* name;
        bool closeNotice;
    };
    for (const Case& c : {Case{"closed", true}, Case{"skipped", false}}) {
        SCOPED_TRACE(c.name);
        ReviveWorld w(std::string("poornotice") + c.name);
        w.startRun(20);
        w.die();
        w.revive().ReviveCharacter();
        ASSERT_TRUE(shown(w.lm().notEnoughBerriesGO));
        const float held = w.revive().reviveProgress;
        w.game.run(6);
        EXPECT_EQ(status(), GameStatus::LifeLost);
        EXPECT_FLOAT_EQ(w.revive().reviveProgress, held);
        if (c.closeNotice) {
            w.lm().DisablenotEnoughBerriesGO();
            w.game.run(5.5);
        } else {
            w.revive().SkipRevive();
        }
        EXPECT_EQ(status(), GameStatus::GameOver);
        EXPECT_FALSE(shown(w.lm().notEnoughBerriesGO));
    }
}

// The revive card and the HUD show the same whole fans, rounded up.
TEST(ReviveNoticesTest, ReviveCardShowsTheFansAsTheHudDoes) {
    for (float fans : {334.2f, 334.5f, 334.9f, 335.0f}) {
        SCOPED_TRACE(fans);
        ReviveWorld w("fans");
        w.startRun(0);
        w.lm().fansCounter = fans;
        w.game.frames(1);  // the HUD's physics step may add a little; read both afterwards
        w.lm().KillCharacter(w.lm().playerReference);
        w.game.run(1.05);
        ASSERT_EQ(status(), GameStatus::LifeLost);
        const std::string hud = w.lm().fansCounterText->text();
        EXPECT_EQ(w.revive().fansGOText->text(), hud);
        EXPECT_EQ(hud, std::to_string(static_cast<int>(std::ceil(w.lm().fansCounter))));
    }
}

}  // namespace
}  // namespace zoomaloo
