/*
 * Lays a growing row of slabs for checking how slab types join. A repeating timer drives
 * SpawnSlab, which picks one of three templates, sets its copy edge to edge with the previous one
 * and adds an offset looked up for that pair of types. The previous slab, its type and the tilt
 * state carry over from one call to the next, so the result depends on the order of calls.
 * TestPosition stands apart: it places one given slab against another by hand-set offsets.
 */
#include "game/world/platforms/slab_tester.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace zoomaloo {

namespace {
// A slab without a sprite counts as zero wide, so only its neighbour's half width separates the
// two centres.
float halfWidth(const engine::GameObject& slab) {
    const auto* r = slab.getComponentInChildren<engine::SpriteRenderer>(true);
    return r ? r->bounds().extents.x : 0.0f;
}
}  // namespace

engine::Random& SlabTester::random() {
    if (auto* r = engine::findService<engine::Random>(world())) return *r;
    return ownRandom_;
}

void SlabTester::start() {
    totalCombinations = slabData ? static_cast<int>(slabData->slabCombos.size()) : 0;
    invokeRepeating("SpawnSlab", 0, 2, [this] { SpawnSlab(); });
}

int SlabTester::GetRoation() {
    const int r = random().range(199, 265);
    if (r == 199) return 0;
    inRotation = true;
    // The integer division lets two rolls share a tilt: 200 and 201 both give -16, 232 and 233
    // give 0, and 264 gives 16.
    return (r - 200) / 2 - 16;
}

void SlabTester::SpawnSlab() {
    if (slabs.size() < 3) {
        spdlog::error("slab tester '{}' needs three slab templates", gameObject().path());
        return;
    }
    const int n = random().range(0, 3);
    const engine::GameObject* pick = slabs[static_cast<std::size_t>(n)];
    if (!pick) return;
    engine::GameObject& slab = world().instantiate(*pick);
    slab.setActive(true);
    if (lastGeneratedSlab) {
        const engine::Vec3 last = lastGeneratedSlab->transform().position();
        const engine::Vec3 at{last.x + halfWidth(*lastGeneratedSlab) + halfWidth(slab), last.y,
                              last.z};
        // Previous type 2 followed by new type 1 reads entry 1 + 3 * 2 = 7.
        const int comboIndex = n + 3 * lastGeneratedSlabIndex;
        // Keeps zero offsets when the table is missing or too short, which leaves the slabs edge
        // to edge.
        SlabCombo combo;
        if (slabData && comboIndex < static_cast<int>(slabData->slabCombos.size()))
            combo = slabData->slabCombos[static_cast<std::size_t>(comboIndex)];

        bool rotate = false;
        if (!inRotation) {
            const int r = random().range(199, 265);
            if (r != 199) {
                inRotation = true;
                const int k = (r - 200) / 2;
                // A k of 16 means level: the one stretch is used up without a tilt.
                if (k != 16) {
                    lastRotation = k - 16;
                    rotate = true;
                }
            }
        } else if (lastRotation != 0) {
            spdlog::info("Last rotation {}", lastRotation);
            // The cast drops the fraction. From 16 the next slabs get 8, then 4, then 2, which the
            // check below turns into 0.
            lastRotation = static_cast<int>(static_cast<float>(lastRotation) * 0.5f);
            spdlog::info("Rotation to apply -- {}", lastRotation);
            if (lastRotation <= 3) lastRotation = 0;
            rotate = true;
        }
        // inRotation is never cleared: one rotating stretch per life of the tool.

        const engine::Vec3 offset = rotate ? combo.maxRotation.positionValue : combo.positionOffset;
        if (rotate) slab.transform().setLocalEulerAngles({0, 0, static_cast<float>(lastRotation)});
        slab.transform().setPosition(at + offset);
        spdlog::info("({}, {})", lastGeneratedSlabIndex, n);
        spdlog::info("Position offset to apply ({}, {}, {})", offset.x, offset.y, offset.z);
    }
    lastGeneratedSlabIndex = n;
    lastGeneratedSlab = &slab;
}

void SlabTester::TestPosition() {
    spdlog::info("Test Position Called");
    if (!baseSlab || !nextSlab) return;
    const engine::Vec3 base = baseSlab->transform().position();
    // Both widths are read before the turn below is applied.
    nextSlab->transform().setPosition(
        {base.x + halfWidth(*baseSlab) + halfWidth(*nextSlab) + positionOffset.x,
         base.y + positionOffset.y, base.z + positionOffset.z});
    nextSlab->transform().setLocalEulerAngles(rotationOffset);
}

void SlabTester::inspect(engine::Inspector& in) {
    in.field("baseSlab", baseSlab);
    in.field("nextSlab", nextSlab);
    in.field("positionOffset", positionOffset);
    in.field("rotationOffset", rotationOffset);
    in.field("totalCombinations", totalCombinations);
    in.field("lastGeneratedSlabIndex", lastGeneratedSlabIndex);
    in.field("lastGeneratedSlab", lastGeneratedSlab);
    in.field("inRotation", inRotation);
    in.field("lastRotation", lastRotation);
    in.field("slabs", slabs);
    in.op("TestPosition", [this] { TestPosition(); });
    in.op("SpawnSlab", [this] { SpawnSlab(); });
    in.op("GetRoation", [this] { GetRoation(); });
}

}  // namespace zoomaloo
