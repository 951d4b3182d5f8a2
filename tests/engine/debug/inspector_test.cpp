/*
 * Checks the ways a component's fields can be shown: as JSON, as lines of text and in an on-screen
 * overlay. A test component holds one field of each kind used here and reports them through
 * inspect, which the readers call to collect names and values. The overlay tests draw with a
 * software renderer into a memory surface, so they need no window. There, key events change the
 * overlay's state, and a world step then rebuilds the rows and pixels that the tests compare.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/capture/screen_capture.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/inspector_overlay.h"
#include "engine/debug/json_inspector.h"
#include "engine/debug/text_inspector.h"
#include "engine/render/camera.h"
#include "engine/render/font_finder.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Angry is 2 and not 1, so a writer that gave the position in the list instead of the value would
// be noticed.
enum class Mood { Calm = 0, Angry = 2 };

struct Everything : Behaviour<Everything> {
    bool flag = true;
    int count = 3;
    // Too large for 32 bits, so a narrowing conversion on the way to JSON would change it.
    std::int64_t big = 1234567890123;
    float speed = 1.5f;
    double ratio = std::numeric_limits<double>::quiet_NaN();
    std::string label = "hi";
    Vec2 v2{1, 2};
    Vec3 v3{1, 2, 3};
    Color tint{1, 0, 0, 0.5f};
    GameObject* target = nullptr;
    std::vector<int> ints{1, 2};
    // The elements of a vector of bool are proxies and not real bool references, so this kind
    // needs its own check.
    std::vector<bool> bools{true, false};
    std::vector<std::string> words{"a", "b"};
    Mood mood = Mood::Angry;

    // The order of these calls is the order of the output; the JSON test compares the keys one by
    // one with the same sequence.
    void inspect(Inspector& i) override {
        i.field("flag", flag);
        i.field("count", count);
        i.field("big", big);
        i.field("speed", speed);
        i.field("ratio", ratio);
        i.field("label", label);
        i.field("v2", v2);
        i.field("v3", v3);
        i.field("tint", tint);
        i.field("target", target);
        i.field("ints", ints);
        i.field("bools", bools);
        i.field("words", words);
        i.field("mood", mood);
    }
};

TEST(JsonInspector, WritesEveryFieldKindInOrder) {
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& child = world.createObject("Child", &root);
    auto& e = child.addComponent<Everything>();
    e.target = &root;
    const auto j = inspectToJson(e);
    const char* order[] = {"flag", "count", "big",    "speed", "ratio", "label", "v2",
                           "v3",   "tint",  "target", "ints",  "bools", "words", "mood"};
    // The sizes must match first, since the loop below indexes order with a position taken from
    // the JSON.
    ASSERT_EQ(j.size(), std::size(order));
    std::size_t k = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++k)
        EXPECT_EQ(it.key(), order[k]);
    EXPECT_EQ(j["big"], 1234567890123);
    EXPECT_EQ(j["speed"], 1.5);
    EXPECT_TRUE(j["ratio"].is_null());  // NaN is not JSON
    EXPECT_EQ(j["v3"].dump(), "[1.0,2.0,3.0]");
    EXPECT_EQ(j["tint"][3], 0.5);
    EXPECT_EQ(j["target"], "Root");
    EXPECT_EQ(j["bools"].dump(), "[true,false]");
    EXPECT_EQ(j["mood"], 2);
    EXPECT_EQ(e.count, 3);  // reading changed nothing
}

TEST(JsonInspector, ObjectDumpListsComponentsAndChildren) {
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& child = world.createObject("Child", &root);
    child.addComponent<Everything>();
    // A second component of the same type would collide with the first as a JSON key, so it is
    // expected under Everything#2. Disabling it tells the two apart.
    child.addComponent<Everything>().setEnabled(false);
    child.setActive(false);
    const auto j = inspectToJson(root, true);
    EXPECT_EQ(j["name"], "Root");
    ASSERT_EQ(j["children"].size(), 1u);
    const auto& c = j["children"][0];
    EXPECT_EQ(c["path"], "Root/Child");
    EXPECT_EQ(c["active"], false);
    EXPECT_TRUE(c["components"].contains("Everything"));
    EXPECT_EQ(c["components"]["Everything#2"]["enabled"], false);
    // Without the children option the key is left out altogether, not written as an empty list.
    EXPECT_FALSE(inspectToJson(root, false).contains("children"));
}

TEST(TextInspector, FormatsValuesForReading) {
    World world;
    auto& e = world.createObject("o").addComponent<Everything>();
    const auto lines = TextInspector::read(e);
    // A missing name gives "?", so the comparison fails with a readable value.
    auto value = [&](const std::string& name) {
        for (const auto& [n, v] : lines)
            if (n == name) return v;
        return std::string("?");
    };
    EXPECT_EQ(value("speed"), "1.5");
    EXPECT_EQ(value("v3"), "(1, 2, 3)");
    // The alpha of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128, which is 80 in hex.
    EXPECT_EQ(value("tint"), "#FF000080");
    EXPECT_EQ(value("target"), "none");
    EXPECT_EQ(value("words"), "[a, b]");
    EXPECT_EQ(value("label"), "\"hi\"");
}

class OverlayTest : public ::testing::Test {
  protected:
    // Built from the bottom up: the renderer draws into the surface, the library and the context
    // use the renderer, and the render system uses the context. The black background makes pixels
    // drawn by the overlay easy to detect.
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        library_ = std::make_unique<SpriteLibrary>(renderer_, SpriteLibrary::Options{});
        context_ = std::make_unique<RenderContext>(renderer_, *library_);
        context_->setPresents(false);
        system_ = &world_.addSystem<RenderSystem>(world_, *context_);
        world_.createObject("Main Camera")
            .addComponent<Camera>()
            .setBackgroundColor(Color::black());
    }
    // The world is a member and outlives this method, and so does the render system it owns.
    // Drawing is switched off first because the context the system refers to is about to go. The
    // rest is released in reverse order of creation, users before what they use.
    void TearDown() override {
        system_->setDrawing(false);
        context_.reset();
        library_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    static SDL_Event key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }

    World world_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> library_;
    std::unique_ptr<RenderContext> context_;
    RenderSystem* system_ = nullptr;
};

TEST_F(OverlayTest, F1TogglesTheTreeAndArrowsSelect) {
    GameObject& level = world_.createObject("Level");
    world_.createObject("Player", &level).addComponent<Everything>();
    world_.createObject("Hidden", &level).setActive(false);
    // The overlay is local to the test body, so it is gone before TearDown releases the renderer.
    InspectorOverlay overlay(world_, *system_, findFont());
    world_.step(0.016f);
    EXPECT_TRUE(overlay.treeRows().empty());  // hidden: nothing drawn
    auto img = captureFrame(renderer_);
    EXPECT_EQ(img->at(10, 10)[0], 0);

    // This key must not move a hidden selection: once the overlay is shown, the first row is still
    // the selected one.
    EXPECT_FALSE(overlay.handleEvent(key(SDLK_DOWN)));  // not shown: keys pass through
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_F1)));
    world_.step(0.016f);
    // Rows run parent first with two spaces for each level, and inactive objects are listed with a
    // mark.
    EXPECT_EQ(overlay.treeRows(), (std::vector<std::string>{"Main Camera", "Level", "  Player",
                                                            "  Hidden  (inactive)"}));
    EXPECT_EQ(overlay.selected()->name(), "Main Camera");
    // Two presses without a step between them both count: Main Camera to Level, then Level to
    // Player.
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_DOWN)));
    EXPECT_TRUE(overlay.handleEvent(key(SDLK_DOWN)));
    world_.step(0.016f);
    EXPECT_EQ(overlay.selected()->name(), "Player");
    const auto& fields = overlay.fieldRows();
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Everything"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "  speed: 1.5"), fields.end());
    img = captureFrame(renderer_);
    // The background is black, so a value above 0 in this channel must come from the overlay.
    EXPECT_GT(img->at(330, 300)[2], 0);  // the field panel's tint

    for (int i = 0; i < 10; ++i)
        overlay.handleEvent(key(SDLK_DOWN));  // clamps at the last row
    world_.step(0.016f);
    EXPECT_EQ(overlay.selected()->name(), "Hidden");
    overlay.handleEvent(key(SDLK_F1));
    EXPECT_FALSE(overlay.visible());
}

TEST_F(OverlayTest, WorksWithoutAFont) {
    // The path leads to no font. The tree is still built and holds one row, for the camera made in
    // SetUp.
    InspectorOverlay overlay(world_, *system_, "/nonexistent/font.ttf");
    overlay.setVisible(true);
    world_.step(0.016f);
    EXPECT_EQ(overlay.treeRows().size(), 1u);
}

}  // namespace
}  // namespace engine
