// The revive screen's analytics: every opening after a death reports the game over, and every
// fifth opening in the process, right after its interstitial, the full-screen advert.
#include <gtest/gtest.h>

#include "revive_world.h"
#include "support/outbox_events.h"

namespace zoomaloo {
namespace {

using testing::outboxCount;
using testing::ReviveWorld;

constexpr const char* kGameOver = "On_GameOver|Scene_Name|Game_Scene";
constexpr const char* kFullScreenAd = "Show_FullScreenAd|Scene_Name|Game_Scene";

TEST(ReviveAnalytics, EachOpeningReportsTheGameOverAndEveryFifthTheAdvert) {
    ReviveWorld w("revive_analytics");
    w.startRun(10000, /*withAds=*/true);
    const int before = w.ads.interstitials;
    for (int death = 1; death <= 5; ++death) {
        w.die();
        EXPECT_EQ(outboxCount(kGameOver), death);
        if (death < 5) {
            w.revive().ReviveCharacter();
            w.waitRespawn();
        }
    }
    // The count of openings belongs to the world, so this world's fifth is the first advert.
    EXPECT_EQ(w.ads.interstitials - before, 1);
    EXPECT_EQ(outboxCount(kFullScreenAd), 1);
}

}  // namespace
}  // namespace zoomaloo
