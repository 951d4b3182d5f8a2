/*
 * Exercises the queue of writes that wait to be sent online. Entries go in by kind, leave in
 * batches through next, and are then either acknowledged or refused. The queue lives in the
 * settings store, so a new outbox on the same store carries on where the last one stopped.
 */
#include "game/online/online_outbox.h"

#include <gtest/gtest.h>

#include "engine/store/settings.h"

namespace zoomaloo {
namespace {

protocol::AnalyticsEvent event(const std::string& name) {
    protocol::AnalyticsEvent e;
    e.name = name;
    e.paramName = "Scene_Name";
    e.paramValue.text = "Menu_Scene";
    e.timeMs = 1;
    return e;
}

// Five writes leave two entries: 300 replaces 100 for the user data, and the statistic goes from
// 100 to 300, ignoring 50.
TEST(OnlineOutbox, KeyedValuesReplaceEachOtherAndStatisticsKeepTheHighest) {
    engine::Settings store{engine::Settings::InMemory{}};
    OnlineOutbox box(store);
    box.putStatistic("TotalFans", 100);
    box.putUserData("GameData", "{\"fanCount\":100}");
    box.putStatistic("TotalFans", 50);  // lower: nothing new owed
    box.putUserData("GameData", "{\"fanCount\":300}");
    box.putStatistic("TotalFans", 300);
    ASSERT_EQ(box.size(), 2u);
    // Order of the latest writes: user data first, then the statistic.
    EXPECT_EQ(box.entries()[0].text, "{\"fanCount\":300}");
    EXPECT_EQ(box.entries()[1].number, 300);
}

TEST(OnlineOutbox, SurvivesARestartAndAnAcknowledgedBatchGoesOnlyIfUnchanged) {
    engine::Settings store{engine::Settings::InMemory{}};
    {
        // The scope ends this outbox before another one reads the same store.
        OnlineOutbox box(store);
        box.putUserData("DisplayName", "Ada");
        box.putUserData("Version", "0.1.0");
        box.putEvent(event("On_HomeScreen"));
        box.putEvent(event("In_Game"));
    }
    OnlineOutbox box(store);  // the next start reads what the last one left
    ASSERT_EQ(box.size(), 4u);
    OnlineOutbox::Batch first = box.next();
    EXPECT_EQ(first.kind, OnlineOutbox::Kind::UserData);
    EXPECT_EQ(first.entries.size(), 2u);
    box.putUserData("Version", "0.2.0");  // written again while the batch was on its way
    // Only DisplayName goes. Version changed after the batch was taken, so its new value stays
    // queued behind the two events, which leaves three entries.
    box.acknowledge(first);
    ASSERT_EQ(box.size(), 3u);
    EXPECT_EQ(box.entries()[0].kind, OnlineOutbox::Kind::Event);
    OnlineOutbox::Batch events = box.next();
    EXPECT_EQ(events.entries.size(), 2u);  // one run of one kind
    box.acknowledge(events);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box.entries()[0].text, "0.2.0");
}

TEST(OnlineOutbox, AnUnreadableQueueIsKeptBesideAndARefusedValueMovedAside) {
    engine::Settings store{engine::Settings::InMemory{}};
    // Not JSON at all, an object where a list is expected, and a list entry without its other
    // fields.
    for (const char* bad : {"not json", "{\"kind\":1}", "[{\"kind\":\"userData\",\"seq\":1}]"}) {
        store.setString(OnlineOutbox::kStoreKey, bad);
        OnlineOutbox box(store);
        EXPECT_TRUE(box.empty()) << bad;
        EXPECT_EQ(store.getString(OnlineOutbox::kUnreadableKey), bad);
    }
    OnlineOutbox box(store);
    box.putUserData("DisplayName", std::string(20000, 'x'));
    box.putStatistic("TotalFans", 5);
    // next returns the user data alone, since a batch holds one kind, so refusing it leaves the
    // statistic queued.
    box.refuse(box.next());
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box.entries()[0].kind, OnlineOutbox::Kind::Statistic);
    EXPECT_NE(store.getString(OnlineOutbox::kRefusedKey).find("DisplayName"), std::string::npos);
}

}  // namespace
}  // namespace zoomaloo
