#include "game/world/scenery/trail_controler.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

namespace zoomaloo {

namespace {
// Room for a trail's points at 60 frames a second over the default lifetime, kept from the
// start so that a trail never grows its storage mid-run.
constexpr std::size_t kReserved = 512;
}  // namespace

TrailBase::TrailBase() = default;

TrailBase::TrailBase(const TrailBase& other)
    : Component(other),
      lifetime(other.lifetime),
      minimumVertexDistance(other.minimumVertexDistance),
      velocity(other.velocity),
      line(other.line) {}

void TrailBase::created() {
    if (!line) line = getComponent<engine::LineRenderer>();
    if (line) line->useWorldSpace = true;
    points.clear();
    points.reserve(kReserved);
    spawnTimes_.assign(kReserved, 0.0f);
    head_ = count_ = 0;
    points.push_back(transform().position());
}

void TrailBase::AddPoint(engine::Vec3 position) {
    if (points.empty()) points.push_back(transform().position());
    points.insert(points.begin() + 1, position);
    if (count_ == spawnTimes_.size()) {
        // Full ring: grow it once, oldest first (only a trail outliving its room gets here).
        std::vector<float> grown(spawnTimes_.size() * 2 + 1);
        for (std::size_t i = 0; i < count_; ++i)
            grown[i] = spawnTimes_[(head_ + i) % spawnTimes_.size()];
        spawnTimes_ = std::move(grown);
        head_ = 0;
    }
    spawnTimes_[(head_ + count_) % spawnTimes_.size()] = static_cast<float>(time().time());
    ++count_;
}

void TrailBase::RemovePoint() {
    if (count_ == 0) return;  // nothing queued: nothing laid to remove
    head_ = (head_ + 1) % spawnTimes_.size();
    --count_;
    if (points.size() > 1) points.pop_back();
}

void TrailBase::step(float drift) {
    if (spawnTimes_.empty()) created();
    const float now = static_cast<float>(time().time());
    // The first frame has no queued time yet: nothing is old.
    while (count_ > 0 && now - oldestTime() > lifetime)
        RemovePoint();
    const engine::Vec3 shift = velocity * (time().deltaTime() * drift);
    for (std::size_t i = 1; i < points.size(); ++i)
        points[i] -= shift;
    const engine::Vec3 here = transform().position();
    if (points.size() < 2 || engine::Vec3::distance(here, points[1]) > minimumVertexDistance)
        AddPoint(here);
    points[0] = here;
    if (line) line->setPositions(points);
}

void TrailBase::remapReferences(const engine::CloneMap& map) {
    line = map.remap(line);
}

void TrailBase::inspect(engine::Inspector& in) {
    in.field("lifetime", lifetime);
    in.field("minimumVertexDistance", minimumVertexDistance);
    in.field("velocity", velocity);
    in.field("points", points);
}

}  // namespace zoomaloo
