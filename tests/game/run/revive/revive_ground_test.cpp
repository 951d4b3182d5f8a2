// A revive after a fall starts on closed ground: the gaps the run laid before the death are
// still on screen when the character comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;
using testing::ReviveWorld;
using testing::status;

// The widest hole between consecutive active ground pieces from `fromX` to `toX`.
float widestGap(LevelManager& lm, float fromX, float toX) {
    struct Span {
        float left, right;
    };
    std::vector<Span> spans;
    for (DistanceSpawner* chain : {lm.basePlatformDistanceSpawner, lm.menuPlatformSpawner}) {
        for (engine::GameObject* o : chain->pool()->pooled()) {
            if (!o->activeInHierarchy()) continue;
            const engine::Bounds b = o->getComponent<framework::PoolableObject>()->GetBounds();
            spans.push_back({b.min().x, b.max().x});
        }
    }
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.left < b.left; });
    float reach = fromX, widest = 0;
    for (const Span& s : spans) {
        if (s.right <= fromX) continue;
        if (reach >= toX) break;
        widest = std::max(widest, s.left - reach);
        reach = std::max(reach, s.right);
    }
    return widest;
}

// Plays on with no input until the run waits on the revive screen (the character falls into
// the gaps one heart after another).
void fallUntilTheReviveScreen(ReviveWorld& w) {
    for (int i = 0; i < 60 * 60 && status() != GameStatus::LifeLost; ++i)
        w.game.frames(1);
    ASSERT_EQ(status(), GameStatus::LifeLost) << "no fall ended the run";
}

TEST(ReviveGroundTest, NoSecondFallInTheFirstSecondsAfterARevive) {
    // Gaps open after a stretch of closed ground (as after 200 m), so the deaths fall at
    // different places of the chain.
    for (double closedFor : {0.0, 0.7, 1.9}) {
        SCOPED_TRACE(closedFor);
        ReviveWorld w("ground");
        w.startRun(5000);
        w.game.run(closedFor);
        w.lm().FinalBasePlatforms();
        fallUntilTheReviveScreen(w);
        w.game.run(0.5);
        w.revive().ReviveCharacter();
        const float startX = w.lm().StartingPosition->transform().position().x;
        // The countdown shows closed ground from the character's back edge to the spawners.
        w.game.frames(1);
        EXPECT_LE(widestGap(w.lm(), startX - 1.0f, startX + 30.0f), 0.01f);
        w.game.run(3.0);  // the countdown
        ASSERT_EQ(status(), GameStatus::GameInProgress);
        const int lost = w.events("LifeLost");
        const int falls = w.lm().isFallenToPit ? 1 : 0;
        for (int i = 0; i < 3 * 60; ++i) {
            w.game.frames(1);
            ASSERT_EQ(w.events("LifeLost"), lost) << "died again " << i << " frames after respawn";
            ASSERT_EQ(w.lm().isFallenToPit ? 1 : 0, falls) << "fell " << i << " frames in";
        }
    }
}

}  // namespace
}  // namespace zoomaloo
