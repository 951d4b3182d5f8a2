/*
 * Scripted time is a pair of anchors, an epoch time and the game time at which it held, plus the
 * game time gone by since. Setting, moving or re-sourcing the clock rewrites anchors, so readings
 * carry on from the intended moment. Day and hour queries convert to local calendar fields and
 * back instead of adding fixed day lengths.
 */
#include "engine/clock/device_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

DeviceClock::DeviceClock(std::int64_t startEpochSeconds, GameSeconds gameSeconds)
    : gameSeconds_(std::move(gameSeconds)), scripted_(true) {
    anchorEpoch_ = static_cast<double>(startEpochSeconds);
    anchorGame_ = gameSecondsNow();
}

std::int64_t DeviceClock::defaultStart() {
    LocalDateTime start;
    start.year = 2027;
    start.month = 3;
    start.day = 5;
    start.hour = 16;
    return fromLocal(start);
}

double DeviceClock::now() const {
    if (!scripted_) {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(since).count();
    }
    return anchorEpoch_ + (gameSecondsNow() - anchorGame_);
}

std::int64_t DeviceClock::secondsSinceEpoch() const {
    return static_cast<std::int64_t>(std::floor(now()));
}

double DeviceClock::secondsUntilMidnight() const {
    return secondsUntilHour(0);
}

double DeviceClock::secondsUntilHour(int hour) const {
    const double t = now();
    const auto whole = static_cast<std::int64_t>(std::floor(t));
    LocalDateTime target = toLocal(whole);
    target.hour = std::clamp(hour, 0, 23);
    target.minute = 0;
    target.second = 0;
    std::int64_t at = fromLocal(target);
    // Not yet past today's hour: that one; otherwise tomorrow's (mktime carries day 32 over).
    if (at <= whole) {
        ++target.day;
        at = fromLocal(target);
    }
    // The target is a whole second later than `whole`, so it also lies beyond the fraction in `t`.
    // At 16:00:00.5, hour 16 gives tomorrow's, 86399.5 seconds away on a 24-hour day.
    return static_cast<double>(at) - t;
}

double DeviceClock::secondsSinceMidnight() const {
    const double t = now();
    LocalDateTime midnight = toLocal(static_cast<std::int64_t>(std::floor(t)));
    midnight.hour = midnight.minute = midnight.second = 0;
    return std::max(0.0, t - static_cast<double>(fromLocal(midnight)));
}

void DeviceClock::set(std::int64_t epochSeconds) {
    scripted_ = true;
    anchorEpoch_ = static_cast<double>(epochSeconds);
    anchorGame_ = gameSecondsNow();
}

void DeviceClock::advance(double seconds) {
    if (!scripted_) {
        // Read while `scripted_` is still false; afterwards now() would use the stale anchors.
        anchorEpoch_ = now();
        anchorGame_ = gameSecondsNow();
        scripted_ = true;
    }
    anchorEpoch_ += seconds;
}

void DeviceClock::setGameSeconds(GameSeconds gameSeconds) {
    // Must come before the source changes, since now() needs the old source with its own anchor.
    if (scripted_) anchorEpoch_ = now();
    gameSeconds_ = std::move(gameSeconds);
    anchorGame_ = gameSecondsNow();
}

}  // namespace engine
