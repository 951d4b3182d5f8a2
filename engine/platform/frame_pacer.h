#pragma once

#include <chrono>
#include <thread>

namespace engine {

// Sleeps to the next frame deadline so that an idle menu does not spin a core. With vsync the
// present already waits, so the pacer only measures. A late frame resets the schedule instead
// of trying to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : last_(Clock::now()), deadline_(last_) {}

    // Seconds since the previous call (the frame's measured time).
    float tick() {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return dt;
    }
    // Waits until one period after the previous deadline.
    void wait(int fps, bool vsync) {
        // The display's vsync paces a target at or above its rate (assumed 60 Hz).
        if (vsync && (fps <= 0 || fps >= 60)) return;
        if (fps <= 0) fps = 60;  // no vsync and no target: do not spin
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        deadline_ += period;
        const auto now = Clock::now();
        if (deadline_ < now - period) deadline_ = now;
        if (deadline_ > now) std::this_thread::sleep_until(deadline_);
    }

  private:
    Clock::time_point last_;
    Clock::time_point deadline_;
};

}  // namespace engine
