/*
 * Checks the JSON that makeDump builds from a live world and a settings store. Without names it
 * lists the objects whose components show fields through inspect(), next to the store's values and
 * the logged errors. With names it lists exactly those objects instead. The log is set up before
 * each test because the dump takes its log part from there and not from the world.
 */
#include "app/scenario/dump.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"

namespace {

struct Score : engine::Behaviour<Score> {
    int points = 0;
    std::string label = "fans";
    void inspect(engine::Inspector& in) override {
        in.field("points", points);
        in.field("label", label);
    }
};
// Shows no fields, so an object with only this component is left out of a full dump but still
// appears when it is asked for by name.
struct Silent : engine::Behaviour<Silent> {};

class Dump : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::Options o;
        // Keeps the error logged on purpose below out of the test's console output.
        o.console = false;
        engine::log::init(o);
    }
    engine::World world;
    engine::Settings settings{engine::Settings::InMemory{}};
};

TEST_F(Dump, ListsInspectedObjectsStoreAndErrors) {
    auto& a = world.createObject("Hud");
    a.transform().setPosition({1, 2, 3});
    a.addComponent<Score>().points = 7;
    a.addComponent<Score>().points = 8;  // a second one of the type keeps its own entry
    world.createObject("Plain").addComponent<Silent>();
    world.createObject("Pickup").addComponent<Score>();
    auto& hidden = world.createObject("Pickup");
    hidden.addComponent<Score>();
    hidden.setActive(false);
    world.createTemplate("Template").addComponent<Score>();
    settings.setInt("Berries", 3);
    settings.setFloat("Music", 0.5f);
    settings.setString("Name", "Hoof");
    spdlog::info("not an error");
    spdlog::error("backend: offline");

    const auto d = app::makeDump(world, settings);
    // The world was never stepped, so its clock still stands at zero.
    EXPECT_EQ(d["time"], 0.0);
    EXPECT_TRUE(d["status"].is_null());
    const auto& hud = d["objects"]["Hud"];
    EXPECT_EQ(hud["position"], nlohmann::ordered_json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(hud["components"]["Score"]["points"], 7);
    EXPECT_EQ(hud["components"]["Score#2"]["points"], 8);
    EXPECT_EQ(hud["components"]["Score"]["label"], "fans");
    EXPECT_FALSE(d["objects"].contains("Plain"));     // nothing inspected
    EXPECT_FALSE(d["objects"].contains("Template"));  // templates never run
    // Two objects share the name, so the entry becomes an array in the order of their creation.
    // The inactive one is listed too.
    ASSERT_TRUE(d["objects"]["Pickup"].is_array());
    EXPECT_EQ(d["objects"]["Pickup"][0]["active"], true);
    EXPECT_EQ(d["objects"]["Pickup"][1]["active"], false);
    EXPECT_EQ(d["store"],
              nlohmann::ordered_json::parse(R"({"Berries": 3, "Music": 0.5, "Name": "Hoof"})"));
    // Only the error is kept; the info line logged before it is left out.
    EXPECT_EQ(d["log"], nlohmann::ordered_json::array({"backend: offline"}));
}

TEST_F(Dump, NamedObjectsOnlyWithNullForMissingOnes) {
    auto& parent = world.createObject("Canvas");
    world.createObject("Label", &parent).addComponent<Silent>();
    world.createObject("Hud").addComponent<Score>();
    // The path serves both to find the object and as its key in the result. Hud has fields to show
    // but was not named, so it stays out.
    const auto d = app::makeDump(world, settings, {"Canvas/Label", "Ghost"});
    ASSERT_EQ(d["objects"].size(), 2u);
    EXPECT_TRUE(d["objects"]["Canvas/Label"]["components"].contains("Silent"));
    EXPECT_TRUE(d["objects"]["Ghost"].is_null());
}

}  // namespace
