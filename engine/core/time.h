#pragma once

#include <cstdint>

namespace engine {

// The world's clocks. Scaled time stops when timeScale is 0 (and so does physics); unscaled time
// always runs, for pause screens. Inside a physics step deltaTime() is the fixed step.
class Time {
  public:
    [[nodiscard]] double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    [[nodiscard]] float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] double fixedTime() const { return fixedTime_; }
    [[nodiscard]] float fixedDeltaTime() const { return fixedDeltaTime_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    [[nodiscard]] std::int64_t frameCount() const { return frameCount_; }
    [[nodiscard]] bool inFixedStep() const { return inFixedStep_; }
    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
    // Largest scaled step one frame may take: a long hitch is not turned into a burst of steps.
    [[nodiscard]] float maximumDeltaTime() const { return maximumDeltaTime_; }

    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 1e-5f ? dt : 1e-5f; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

  private:
    friend class World;

    double time_ = 0;
    float deltaTime_ = 0;
    double unscaledTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double fixedTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
    double accumulator_ = 0;
};

}  // namespace engine
