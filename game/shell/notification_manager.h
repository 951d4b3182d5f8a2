#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace zoomaloo {

// The daily reminder at 17:00 local time on the channel "notificationID". Scheduled once per
// install ("IsNotificationSet"); while the game runs it is shown through the desktop's
// notification service when its time comes, and the settings screen's reminder switch installs
// or removes a systemd user timer that shows it when the game is not running.
class NotificationManager : public engine::Behaviour<NotificationManager> {
  public:
    static constexpr const char* kChannelId = "notificationID";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kTitle = "Zoomaloo";
    static constexpr const char* kText =
        "Hey Champ, your Hoofling is waiting for a ride! Lets play!";

    double secondsTo5pm = 61200;
    // When the reminder fires next, in local seconds (LocalTime::seconds); 0 before scheduling.
    std::int64_t nextFireTime = 0;
    std::int64_t repeatInterval = 86400;
    int shownCount = 0;  // reminders shown while running (scripted checks)

    void onCreate() override;
    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;

    void SetNotification();
    // The fire time for a local time of day `secondsSinceMidnight` at `now`: today at
    // secondsTo5pm when still ahead, else tomorrow.
    [[nodiscard]] std::int64_t fireTimeAfter(std::int64_t nowSeconds,
                                             int secondsSinceMidnight) const;

    // The settings screen's switch: the systemd user timer for when the game is not running.
    static bool SetReminderTimer(bool on);

  private:
    void tick();
};

}  // namespace zoomaloo
