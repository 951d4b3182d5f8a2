// The run controller lists every field group and its operations once, for every reader.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "game/run/level_manager.h"

namespace {

// Collects the names of fields and operations, and the float values.
struct Names final : engine::Inspector {
    // Sets merge repeated names, so the size checked later counts distinct fields. The names are
    // copied out of the string views and stay valid after inspect returns.
    std::set<std::string> fields, ops;
    std::map<std::string, float> floats;
    void field(std::string_view n, bool&) override { fields.emplace(n); }
    void field(std::string_view n, int&) override { fields.emplace(n); }
    void field(std::string_view n, std::int64_t&) override { fields.emplace(n); }
    // Floats keep their value as well as their name, so a test can check a default through the
    // same listing instead of reading the member directly.
    void field(std::string_view n, float& v) override {
        fields.emplace(n);
        floats[std::string(n)] = v;
    }
    void field(std::string_view n, double&) override { fields.emplace(n); }
    void field(std::string_view n, std::string&) override { fields.emplace(n); }
    void field(std::string_view n, engine::Vec2&) override { fields.emplace(n); }
    void field(std::string_view n, engine::Vec3&) override { fields.emplace(n); }
    void field(std::string_view n, engine::Color&) override { fields.emplace(n); }
    void field(std::string_view n, engine::GameObject*&) override { fields.emplace(n); }
    void field(std::string_view n, std::vector<int>&) override { fields.emplace(n); }
    void field(std::string_view n, std::vector<bool>&) override { fields.emplace(n); }
    void field(std::string_view n, std::vector<std::string>&) override { fields.emplace(n); }
    void field(std::string_view n, std::vector<engine::Vec3>&) override { fields.emplace(n); }
    // References and both kinds of list go into the same set as plain fields, so a name is found
    // whatever type it is listed under. The contents behind them are not looked at.
    void reference(std::string_view n, engine::Component*&, engine::ComponentCheck) override {
        fields.emplace(n);
    }
    void objectList(std::string_view n, std::vector<engine::GameObject*>&) override {
        fields.emplace(n);
    }
    void componentList(std::string_view n, std::vector<engine::Component*>&) override {
        fields.emplace(n);
    }
    void operation(std::string_view name, engine::Operation) override { ops.emplace(name); }
    // Tells the inspected object that this reader takes operations too, which the test of the
    // scene-bound handlers relies on.
    [[nodiscard]] bool wantsOperations() const override { return true; }
};

struct LevelManagerFields : ::testing::Test {
    // Members are built in the order they are declared, and the object and the component below are
    // made from this world. It has to stay first, which also makes it the last to be destroyed.
    engine::World world;
    // A template: its components are never started, so nothing but the fields is touched.
    engine::GameObject& object = world.createTemplate("LevelManager");
    zoomaloo::LevelManager& lm = object.addComponent<zoomaloo::LevelManager>();
};

TEST_F(LevelManagerFields, EveryGroupShowsUnderItsGameNames) {
    Names names;
    lm.inspect(names);
    // A lower bound, so new fields can be added without touching the test, while a total below 115
    // distinct names fails. The named samples that follow catch a rename that leaves the total
    // unchanged.
    EXPECT_GE(names.fields.size(), 115u);
    for (const char* name : {"StartingPosition",
                             "PlayableCharacters",
                             "RecycleBounds.center",
                             "DeathBounds.extents",
                             "PointsPerSecond",
                             "StartText",
                             "hearts",
                             "menuPlatformSpawner",
                             "birdPositions",
                             "Speed",
                             "boosterSpeed",
                             "tmpDist",
                             "deltaFanCounter",
                             "temporarySavedSpeed",
                             "BossBeeDistanceIncrementBy",
                             "SpawnDistanceRandom",
                             "SpecialPowerSpawnPoint",
                             "DistanceText",
                             "obstacleBreakStreak",
                             "dialogText",
                             "fireButtonTimer",
                             "rosterGunShots",
                             "explosionEffects",
                             "BossBeeDieCount"})
        EXPECT_TRUE(names.fields.count(name)) << name;
    // Looking up a missing name in the map yields 0, so this fails both when the default differs
    // and when the field is not listed as a float.
    EXPECT_EQ(names.floats["boosterSpeed"], 200);
    EXPECT_EQ(names.floats["MaximumSpeed"], 40);
}

TEST_F(LevelManagerFields, SceneBoundHandlersAreOperations) {
    Names names;
    // Operations land in their own set, so a handler listed as a field by mistake would not
    // satisfy the lookups below.
    lm.inspect(names);
    for (const char* name : {"ManuallyFireOn", "ManuallySpecialFireOn", "PlayState", "StartGame",
                             "OffSpecialPowerObject", "ShowPowerupTimer", "UpdateLivesUI",
                             "PlayExplosionEffect", "onWatchAd_Upgrade"})
        EXPECT_TRUE(names.ops.count(name)) << name;
}

TEST_F(LevelManagerFields, ACloneRemapsReferencesIntoItsTree) {
    // The object has to be a child of the template, because the test is about references that
    // point inside the cloned tree.
    engine::GameObject& start = world.createObject("Start", &object);
    lm.StartingPosition = &start;
    // The same child is referenced once directly and once through a list, so both ways of holding
    // an object are put through the clone.
    lm.birds = {&start};
    engine::GameObject& copy = world.instantiate(object);
    auto* copied = copy.getComponent<zoomaloo::LevelManager>();
    ASSERT_NE(copied, nullptr);
    // The copy must point at its own first child. A plain copy of the pointer would still name the
    // template's child and fail here, and a child that was not cloned makes at(0) throw.
    EXPECT_EQ(copied->StartingPosition, copy.children().at(0));
    EXPECT_EQ(copied->birds.at(0), copy.children().at(0));
    world.destroy(&copy);
}

}  // namespace
