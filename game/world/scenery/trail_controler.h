#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace zoomaloo {

// A fading trail on a line: the line starts at the object, a new point is laid each time the
// object has moved `minimumVertexDistance` from the last one, the laid points drift by
// −`velocity` per second (the world scrolling past), and a point older than `lifetime` seconds
// is dropped. Times are the game's (scaled) clock. Storage is kept between frames, so a steady
// trail allocates nothing.
class TrailBase : public engine::Component {
  public:
    float lifetime = 5;
    float minimumVertexDistance = 0.1f;
    engine::Vec3 velocity{};
    engine::LineRenderer* line = nullptr;
    std::vector<engine::Vec3> points;  // world space; point 0 is the object
    // Times the points 1.. were laid, oldest first (a ring over `spawnTimes_`).
    [[nodiscard]] std::size_t queuedTimes() const { return count_; }

    void AddPoint(engine::Vec3 position);
    void RemovePoint();

    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  protected:
    TrailBase();
    TrailBase(const TrailBase& other);
    void created();
    // One frame; `drift` scales the velocity (LineRenderer_Static drifts a tenth as fast).
    void step(float drift);

  private:
    [[nodiscard]] float oldestTime() const { return spawnTimes_[head_]; }
    std::vector<float> spawnTimes_;
    std::size_t head_ = 0, count_ = 0;
};

// The trail behind a moving thing.
class Trail_Controler : public engine::Behaviour<Trail_Controler, TrailBase> {
  public:
    void onCreate() override { created(); }
    void update() override { step(1.0f); }
};

// The same trail, drifting a tenth as fast (a trail that lingers in the air).
class LineRenderer_Static : public engine::Behaviour<LineRenderer_Static, TrailBase> {
  public:
    void onCreate() override { created(); }
    void update() override { step(0.1f); }
};

}  // namespace zoomaloo
