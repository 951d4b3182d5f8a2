/*
 * Pins down when the reminder fires, and that it is scheduled once and shown once. The first test
 * calls the fire-time calculation directly with two times of day. The second boots the Game scene
 * with a scripted clock and a recording notifier, then lets world time carry the clock past the
 * fire time. What was scheduled is read back from the store, and what was shown from the recorder.
 */
#include "game/shell/notification_manager.h"

#include <gtest/gtest.h>

#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "game/run/constants.h"
#include "game/shell/local_time.h"
#include "services/notifications/desktop_notifier.h"
#include "shell/scripted_clock.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Records what the desktop would show.
class ShownNotifications : public services::DesktopNotifier {
  public:
    std::vector<services::DesktopNotification> shown;
    std::uint32_t show(const services::DesktopNotification& n) override {
        shown.push_back(n);
        // The id is the list's new size, so ids start at 1 and no two calls share one.
        return static_cast<std::uint32_t>(shown.size());
    }
};

TEST(Reminder, FiresAtFivePmTodayOrElseTomorrow) {
    NotificationManager m;
    const LocalTime four = *LocalTime::parse("2027-03-05T16:00:00");
    const LocalTime halfSix = *LocalTime::parse("2027-03-05T18:30:00");
    EXPECT_EQ(m.fireTimeAfter(four.seconds, four.secondsOfDay()),
              LocalTime::parse("2027-03-05T17:00:00")->seconds);
    EXPECT_EQ(m.fireTimeAfter(halfSix.seconds, halfSix.secondsOfDay()),
              LocalTime::parse("2027-03-06T17:00:00")->seconds);
}

TEST(Reminder, ScheduledOncePerInstallAndShownOnceWhenItsTimeComes) {
    testing::GameWorld game("reminder");
    ShownNotifications desktop;
    // The notifier and the clock are registered before boot, so the scene already finds them while
    // it starts.
    engine::provideService<services::DesktopNotifier>(game.world(), &desktop);
    testing::ScriptedClock clock(game.world(), "2027-03-05T16:59:57");
    game.boot("Game");
    game.frames(2);
    EXPECT_EQ(game.store().getInt("IsNotificationSet", 0), 1);
    const std::string first = game.store().getString("NotificationFireTime");
    EXPECT_EQ(first, std::to_string(LocalTime::parse("2027-03-05T17:00:00")->seconds));
    // The clock starts 3 s before 17:00:00, so 6 s of running is enough to cross it.
    game.run(6);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "Zoomaloo");
    EXPECT_EQ(desktop.shown[0].body, "Hey Champ, your Hoofling is waiting for a ride! Lets play!");
    game.run(5);
    EXPECT_EQ(desktop.shown.size(), 1u) << "once a day";

    // A later launch schedules nothing new.
    clock.set("2027-03-07T09:00:00");
    game.boot("Game");
    game.frames(2);
    // By now the stored time is two days old, so scheduling again would have written a different
    // number.
    EXPECT_EQ(game.store().getString("NotificationFireTime"), first);
}

}  // namespace
}  // namespace zoomaloo
