#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/random/random.h"

namespace zoomaloo {

struct RotationOffset {
    engine::Vec3 rotationValue{};
    engine::Vec3 positionValue{};
};

// How slab type slab2Index sits after slab type slab1Index.
struct SlabCombo {
    int slab1Index = 0;
    int slab2Index = 0;
    engine::Vec3 positionOffset{};
    RotationOffset minRotation;
    RotationOffset maxRotation;
};

// A 3 x 3 table: the combo of previous type p followed by new type n is at n + 3 p.
struct SlabData {
    std::string levelName;
    std::vector<SlabCombo> slabCombos;
};

// A design tool: every 2 s it chains a copy of a random slab after the last one, with the
// offset of that pair of types and, during its one rotating stretch, a tilt that halves towards
// level. Copies are made on purpose; this is not run content.
class SlabTester : public engine::Behaviour<SlabTester> {
  public:
    engine::GameObject* baseSlab = nullptr;
    engine::GameObject* nextSlab = nullptr;
    engine::Vec3 positionOffset{};
    engine::Vec3 rotationOffset{};
    std::vector<const engine::GameObject*> slabs;  // three slab templates
    const SlabData* slabData = nullptr;
    int totalCombinations = 0;
    int lastGeneratedSlabIndex = 0;
    engine::GameObject* lastGeneratedSlab = nullptr;
    bool inRotation = false;
    int lastRotation = 0;

    void start() override;
    void inspect(engine::Inspector& inspector) override;

    void SpawnSlab();
    // The tilt roll of a fresh rotating stretch: 0, or -16..16 degrees (sets inRotation).
    int GetRoation();
    [[nodiscard]] engine::Vec3 GetPosition() const { return {}; }
    // Puts nextSlab right after baseSlab plus positionOffset, turned by rotationOffset.
    void TestPosition();

  private:
    engine::Random& random();
    engine::Random ownRandom_{0x51ab};
};

// Kept for the scene's sake; no behaviour.
class SlabSpawner : public engine::Behaviour<SlabSpawner> {};

}  // namespace zoomaloo
