#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace zoomaloo {

// A lagging trail: `trailResolution` points hang behind the object along one of its local axes,
// `offset` apart, each following the one before it with a critically damped lag of `lagTime`.
class LineRenderer_Static_2 : public engine::Behaviour<LineRenderer_Static_2> {
  public:
    enum class LocalDirections : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

    int trailResolution = 10;
    engine::LineRenderer* line = nullptr;
    std::vector<engine::Vec3> lineSegmentPositions;
    std::vector<engine::Vec3> lineSegmentVelocities;
    float offset = 0.2f;
    engine::Vec3 facingDirection{};
    LocalDirections localDirectionToUse = LocalDirections::XAxis;
    float lagTime = 0.05f;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

  private:
    [[nodiscard]] engine::Vec3 localAxis();
    bool reported_ = false;
};

}  // namespace zoomaloo
