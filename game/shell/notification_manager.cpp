/*
 * Shows a daily desktop reminder while the game runs, by checking the local clock about once a
 * second against nextFireTime. Whenever that time is set, fireTimeAfter() works it out from the
 * current clock, so no state from an earlier session is needed. SetReminderTimer() is separate
 * from this loop: it installs or removes the system timer and records the outcome in the settings.
 */
#include "game/shell/notification_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/run/constants.h"
#include "game/shell/local_time.h"
#include "services/notifications/desktop_notifier.h"
#include "services/notifications/reminder_timer.h"

namespace zoomaloo {

std::int64_t NotificationManager::fireTimeAfter(std::int64_t now, int sinceMidnight) const {
    // 61200 is 17 * 3600. At 16:00 (57600) the result is one hour ahead; at 18:00 (64800) it is 23
    // hours ahead. Exactly 17:00 already counts as past, so a reminder firing on the second moves
    // to tomorrow instead of repeating.
    const auto at = static_cast<std::int64_t>(secondsTo5pm);
    if (sinceMidnight < at) return now - sinceMidnight + at;
    return now + LocalTime::kDay - sinceMidnight + at;
}

void NotificationManager::onCreate() {
    spdlog::debug("notifications: channel {} \"{}\" ({}), importance {}", kChannelId, kChannelName,
                  kChannelDescription, kChannelImportance);
    engine::Settings& s = Constants::Instance().store();
    // On later starts this block is skipped and nextFireTime is still 0, which onEnable() takes as
    // the sign to compute it.
    if (s.getInt("IsNotificationSet", 0) == 0) {
        SetNotification();
        s.setInt("IsNotificationSet", 1);
        s.setString("NotificationFireTime", std::to_string(nextFireTime));
        s.flush();
    }
}

void NotificationManager::SetNotification() {
    const LocalTime now = localNow(world());
    nextFireTime = fireTimeAfter(now.seconds, now.secondsOfDay());
}

void NotificationManager::onEnable() {
    // It repeats by itself once scheduled: the next fire time follows from the clock.
    if (nextFireTime == 0) SetNotification();
    // The component is passed as a parameter because the coroutine keeps its parameters, while a
    // capture would die with the temporary lambda.
    startRoutine([](NotificationManager* self) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForSecondsRealtime{1.0f};
            self->tick();
        }
    }(this));
}

void NotificationManager::tick() {
    const LocalTime now = localNow(world());
    // A clock set back by more than a day re-aims the reminder instead of waiting for days.
    if (nextFireTime - now.seconds > repeatInterval) SetNotification();
    if (now.seconds < nextFireTime) return;
    if (auto* notifier = engine::findService<services::DesktopNotifier>(world())) {
        // Only a non-zero result counts as shown. The fire time moves on either way, so a failed
        // reminder waits for the next day.
        if (notifier->show({"Zoomaloo", kTitle, kText, 8000}) != 0) ++shownCount;
    }
    // One reminder per day even when the clock jumped ahead by several.
    nextFireTime = fireTimeAfter(now.seconds, now.secondsOfDay());
}

bool NotificationManager::SetReminderTimer(bool on) {
    services::ReminderTimer timer;
    const int hour = 17;
    const bool done = on ? timer.install(hour, kTitle, kText) : timer.remove();
    Constants::Instance().store().setInt("ReminderTimerOn", on && done ? 1 : 0);
    return done;
}

void NotificationManager::inspect(engine::Inspector& in) {
    in.field("secondsTo5pm", secondsTo5pm);
    in.field("nextFireTime", nextFireTime);
    in.field("shownCount", shownCount);
    in.op("SetNotification", [this] { SetNotification(); });
}

}  // namespace zoomaloo
