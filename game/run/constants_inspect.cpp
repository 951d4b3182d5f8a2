/*
 * Makes the settings singleton visible and editable through the engine's inspector.
 * publishConstants registers one callback for a world; whenever the record is inspected, the
 * callback makes that world current, looks the singleton up and passes it to inspectConstants.
 * That function lists plain fields first, then the player record, then named operations that call
 * the singleton's own methods. Nothing is cached between inspections, but the callback keeps a
 * reference to the world, so the world has to outlive the published record.
 */
#include "game/run/constants_inspect.h"

#include "engine/core/inspect.h"
#include "engine/core/world_instance.h"
#include "engine/debug/inspected_records.h"
#include "game/run/constants.h"

namespace zoomaloo {

// The operations below capture `c` by reference, so they may be run only while that Constants
// object exists.
void inspectConstants(engine::Inspector& in, Constants& c) {
    in.field("nightPortalUnlockLevel", c.nightPortalUnlockLevel);
    in.field("snowPortalUnlockLevel", c.snowPortalUnlockLevel);
    in.field("distanceMultiplier", c.distanceMultiplier);
    in.field("checkpointDistance", c.checkpointDistance);
    in.field("portalDistance", c.portalDistance);
    in.field("christmasObjectDistance", c.christmasObjectDistance);
    in.field("powerupDistance", c.powerupDistance);
    in.field("randomObstacleIndex", c.randomObstacleIndex);
    in.field("randomPowerupIndex", c.randomPowerupIndex);
    in.field("gapDistance", c.gapDistance);
    in.field("IsReturnFromAR", c.IsReturnFromAR);
    in.field("magnetTimer", c.magnetTimer);
    in.field("flyTimer", c.flyTimer);
    in.field("shieldTimer", c.shieldTimer);
    in.field("splitPortalSequence", c.splitPortalSequence);
    in.field("splitObstacleSequence", c.splitObstacleSequence);
    in.field("splitPowerupSequence", c.splitPowerupSequence);
    in.field("tmp", c.tmp);
    in.field("diagonalInches", c.diagonalInches);
    in.field("deviceModel", c.deviceModel);
    // The live player record, as the accessors read and write it.
    in.record("record", c.record());

    // Values held in the player record are changed through the accessors, so a change made here
    // runs the same code as one made by the game, such as StartGame marking the tutorial done.
    in.op("SetIsTutorialDone", [&c](bool v) { c.SetIsTutorialDone(v); });
    in.op("SetIsLeftHanded", [&c](bool v) { c.SetIsLeftHanded(v); });
    in.op("SetTotalBerries", [&c](int v) { c.SetTotalBerries(v); });
    in.op("SetPlayerAge", [&c](int v) { c.SetPlayerAge(v); });
    in.op("SaveHighestFans", [&c](float v) { c.SaveHighestFans(v); });
    in.op("SetCharacterUnlocked", [&c](int i) { c.SetCharacterUnlocked(i); });
    in.op("SetTryCharacterIndex", [&c](int i) { c.SetTryCharacterIndex(i); });
    in.op("SetCurrentCharacterIndex", [&c](int i) { c.SetCurrentCharacterIndex(i); });
    in.op("SetPortalUnlocked", [&c](Constants::portals p) { c.SetPortalUnlocked(p); });
    in.op("SetCurrentEnvironment", [&c](Constants::environments e) { c.SetCurrentEnvironment(e); });
    in.op("SetRandomPortalIndex", [&c](int v) { c.SetRandomPortalIndex(v); });
    in.op("LoadSequences", [&c] { c.LoadSequences(); });
    in.op("RandomizePortalSequence", [&c] { c.RandomizePortalSequence(); });
    in.op("RandomizeObstacleSequence", [&c] { c.RandomizeObstacleSequence(); });
    in.op("RandomizePowerupSequence", [&c] { c.RandomizePowerupSequence(); });
}

void publishConstants(engine::World& world) {
    // Read through Instance() at each use, with this world current: the settings made for it.
    engine::publishInspectedRecord(world, "Constants", [&world](engine::Inspector& in) {
        // The scope has to open before Instance() is called, because the lookup depends on the
        // current world. It closes when the callback returns.
        const engine::WorldScope scope(world);
        inspectConstants(in, Constants::Instance());
    });
}

}  // namespace zoomaloo
