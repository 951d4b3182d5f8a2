// The revive screen's buttons under reduced motion (a comfort setting): each shows at its moment
// (pay, then the advert 0.3 s and skip 0.6 s later) at its full size at once, with no bounce;
// without the setting they grow in with the bounce.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/settings.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using testing::ReviveWorld;

class ReviveButtonsMotion : public ::testing::TestWithParam<bool> {};

TEST_P(ReviveButtonsMotion, GrowInOrShowAtOnce) {
    const bool reduced = GetParam();
    ReviveWorld w(std::string("revive-motion") + (reduced ? "-reduced" : ""));
    w.startRun(1000);
    Constants::Instance().store().setInt("ReducedMotion", reduced ? 1 : 0);
    w.lm().KillCharacter(w.lm().playerReference);
    w.game.run(1.0);  // the revive screen opens a second after the death
    ASSERT_TRUE(w.revive().screenUp());
    Revive& r = w.revive();
    const auto scale = [](engine::GameObject* b) { return b->transform().localScale().x; };
    w.game.run(0.2);
    if (reduced) {
        EXPECT_FLOAT_EQ(scale(r.reviveBerriesButton), 0.9f) << "pay shows at once";
        EXPECT_FLOAT_EQ(scale(r.reviveSkipButton), 0) << "skip still waits for its moment";
    } else {
        EXPECT_GT(scale(r.reviveBerriesButton), 0);
        EXPECT_LT(scale(r.reviveBerriesButton), 0.9f) << "still growing";
    }
    w.game.run(1.6);
    for (engine::GameObject* b : {r.reviveBerriesButton, r.revivewatchAdButton, r.reviveSkipButton})
        EXPECT_NEAR(scale(b), 0.9f, 1e-3f) << b->name();
}

INSTANTIATE_TEST_SUITE_P(Motion, ReviveButtonsMotion, ::testing::Bool());

}  // namespace
}  // namespace zoomaloo
