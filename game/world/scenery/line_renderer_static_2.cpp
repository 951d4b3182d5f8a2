/*
 * Simulates a chain of points and hands them to a line renderer. Start sizes the chain and lays it
 * out at rest; update then pins the first point to the object and lets the others ease after it,
 * using velocities kept between frames.
 */
#include "game/world/scenery/line_renderer_static_2.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

namespace zoomaloo {

// Turns the chosen axis by the object's z rotation only: at 90 degrees XAxis gives (0, 1, 0) and
// YAxis gives (-1, 0, 0).
engine::Vec3 LineRenderer_Static_2::localAxis() {
    const float r = transform().rotationZ() * engine::kDegToRad;
    switch (localDirectionToUse) {
        case LocalDirections::XAxis:
            return {std::cos(r), std::sin(r), 0};
        case LocalDirections::YAxis:
            return {-std::sin(r), std::cos(r), 0};
        case LocalDirections::ZAxis:
            return {0, 0, 1};
    }
    if (!reported_)
        spdlog::error(
            "The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object "
            "{}, was somehow invalid. Please investigate!",
            gameObject().name());
    reported_ = true;
    return {};
}

void LineRenderer_Static_2::start() {
    if (!line) line = getComponent<engine::LineRenderer>();
    // A negative count would become a huge size in the cast below.
    if (trailResolution < 1) trailResolution = 1;
    const auto n = static_cast<std::size_t>(trailResolution);
    if (line) line->setPositionCount(trailResolution);
    facingDirection = localAxis();
    const engine::Vec3 p = transform().position();
    lineSegmentPositions.resize(n);
    lineSegmentVelocities.assign(n, engine::Vec3{});
    // These are the spots update eases towards, so a still object starts with a settled trail.
    for (std::size_t i = 0; i < n; ++i)
        lineSegmentPositions[i] = p + facingDirection * (offset * static_cast<float>(i));
    if (line) line->setPositions(lineSegmentPositions);
}

void LineRenderer_Static_2::update() {
    if (lineSegmentPositions.empty()) return;
    facingDirection = localAxis();
    const float dt = time().deltaTime();
    lineSegmentPositions[0] = transform().position();
    // Runs from front to back: each target uses the previous point's position from this same
    // frame, so the lag adds up along the trail.
    for (std::size_t i = 1; i < lineSegmentPositions.size(); ++i)
        lineSegmentPositions[i] = engine::smoothDamp(
            lineSegmentPositions[i], lineSegmentPositions[i - 1] + facingDirection * offset,
            lineSegmentVelocities[i], lagTime, dt);
    if (line) line->setPositions(lineSegmentPositions);
}

void LineRenderer_Static_2::remapReferences(const engine::CloneMap& map) {
    line = map.remap(line);
}

void LineRenderer_Static_2::inspect(engine::Inspector& in) {
    // Read when start sizes the arrays; a later change does not alter the number of points.
    in.field("trailResolution", trailResolution);
    in.field("lineSegmentPositions", lineSegmentPositions);
    in.field("offset", offset);
    in.field("facingDirection", facingDirection);
    in.field("localDirectionToUse", localDirectionToUse);
    in.field("lagTime", lagTime);
}

}  // namespace zoomaloo
