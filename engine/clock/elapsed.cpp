#include "engine/clock/elapsed.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// "yyyy-MM-dd": four, two and two digits with dashes between.
bool isDayText(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
    return true;
}

}  // namespace

double elapsedSeconds(double since, double now) {
    const double d = now - since;
    return std::isfinite(d) && d > 0 ? d : 0.0;
}

Cooldown::Cooldown(double lastReading, double remaining)
    : lastReading_(lastReading),
      remaining_(std::isfinite(remaining) ? std::max(0.0, remaining) : 0.0) {}

void Cooldown::start(double now, double seconds) {
    lastReading_ = now;
    remaining_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

double Cooldown::update(double now) {
    remaining_ = std::max(0.0, remaining_ - elapsedSeconds(lastReading_, now));
    // A reading from before a backwards jump is forgotten: counting goes on from this one.
    lastReading_ = now;
    return remaining_;
}

bool Cooldown::claim(double now, double nextSeconds) {
    if (update(now) > 0) return false;
    start(now, nextSeconds);
    return true;
}

bool isLaterDay(std::string_view stored, std::string_view today) {
    if (!isDayText(stored)) return true;
    // Same-width digit fields compare in calendar order as text.
    return today > stored;
}

}  // namespace engine
