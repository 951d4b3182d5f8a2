/*
 * Builds one small object tree and looks it up by name, path, tag and component type. Lookups
 * through the world pass over inactive objects unless told otherwise, and leave out templates; a
 * path lookup relative to an object does see inactive children. Each test starts from a fresh
 * tree, so it may move or wake objects freely.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using namespace engine;
using zoo_test::Probe;

struct Marker : Behaviour<Marker> {
    int value = 0;
};

// Canvas
//   MainActionButton (inactive)
//   LeftRight
//     Arrow
//   LeftRight (a second one, inactive)
struct Scene : ::testing::Test {
    // The world comes first because the references below are bound by calls on it, in order of
    // declaration; a parent must stand above its children.
    World world;
    GameObject& canvas = world.createObject("Canvas");
    GameObject& button = world.createObject("MainActionButton", &canvas);
    GameObject& leftRight = world.createObject("LeftRight", &canvas);
    GameObject& arrow = world.createObject("Arrow", &leftRight);
    GameObject& hiddenTwin = world.createObject("LeftRight", &canvas);

    Scene() {
        button.setActive(false);
        hiddenTwin.setActive(false);
        // The same tag sits on an active and an inactive object, so tag lookups can show which one
        // they skip.
        arrow.setTag("Player");
        button.setTag("Player");
    }
};

TEST_F(Scene, FindByNameSeesActiveObjectsOnly) {
    EXPECT_EQ(world.find("Arrow"), &arrow);
    EXPECT_EQ(world.find("MainActionButton"), nullptr);
    EXPECT_EQ(world.find("Nobody"), nullptr);
    EXPECT_EQ(world.find(""), nullptr);
}

TEST_F(Scene, FindByPathStartsAtARootAndSkipsInactiveNamesakes) {
    EXPECT_EQ(world.find("Canvas/LeftRight/Arrow"), &arrow);
    EXPECT_EQ(world.find("/Canvas"), &canvas);
    EXPECT_EQ(world.find("/Arrow"), nullptr) << "not a root";
    EXPECT_EQ(world.find("Canvas/MainActionButton"), nullptr);
    EXPECT_EQ(world.find("LeftRight/Arrow"), nullptr) << "LeftRight is not a root";
    // The inactive twin comes first among the children of the same name.
    leftRight.setParent(nullptr);
    // Coming back under canvas appends it behind the twin, so a search that stopped at the first
    // name match would find nothing.
    leftRight.setParent(&canvas);
    EXPECT_EQ(world.find("Canvas/LeftRight"), &leftRight);
    EXPECT_EQ(world.find("Canvas/LeftRight/Arrow"), &arrow);
}

TEST_F(Scene, RelativeFindOnAnObjectSeesInactiveChildren) {
    // The world search returns null for this inactive button; the search from its parent finds it.
    EXPECT_EQ(canvas.find("MainActionButton"), &button);
    EXPECT_EQ(canvas.find("LeftRight/Arrow"), &arrow);
    EXPECT_EQ(canvas.find("Missing/Arrow"), nullptr);
    EXPECT_EQ(arrow.path(), "Canvas/LeftRight/Arrow");
}

TEST_F(Scene, FindByTagSeesActiveObjectsOnly) {
    EXPECT_EQ(world.findWithTag("Player"), &arrow);
    std::vector<GameObject*> all;
    world.findAllWithTag("Player", all);
    EXPECT_EQ(all, std::vector<GameObject*>{&arrow});
    button.setActive(true);
    all.clear();
    world.findAllWithTag("Player", all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(arrow.compareTag("Player"));
}

TEST_F(Scene, ComponentsInChildrenSkipInactiveUnlessAsked) {
    Marker& onButton = button.addComponent<Marker>();
    Marker& onArrow = arrow.addComponent<Marker>();
    EXPECT_EQ(canvas.getComponentInChildren<Marker>(), &onArrow);
    // The button comes before the arrow in the tree, so it wins once inactive objects count.
    EXPECT_EQ(canvas.getComponentInChildren<Marker>(true), &onButton);
    std::vector<Marker*> found;
    canvas.getComponentsInChildren(found);
    EXPECT_EQ(found, std::vector<Marker*>{&onArrow});
    found.clear();
    canvas.getComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(Scene, ComponentInParentStartsAtTheObjectItself) {
    Marker& top = canvas.addComponent<Marker>();
    EXPECT_EQ(arrow.getComponentInParent<Marker>(), &top);
    Marker& own = arrow.addComponent<Marker>();
    EXPECT_EQ(arrow.getComponentInParent<Marker>(), &own);
    EXPECT_EQ(leftRight.getComponentInParent<Probe>(), nullptr);
}

TEST_F(Scene, ObjectsOfTypeSkipTemplatesAndInactiveObjects) {
    Marker& live = arrow.addComponent<Marker>();
    button.addComponent<Marker>();
    // Three markers now exist: one active, one inactive, one on a template. The counts 1 and 2
    // below tell them apart.
    world.createTemplate("T").addComponent<Marker>();
    EXPECT_EQ(world.findObjectOfType<Marker>(), &live);
    std::vector<Marker*> all;
    world.findObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    world.findObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 2u) << "inactive included, templates never";
}

TEST_F(Scene, ReparentingKeepsTheWorldPlaceAndRefusesCycles) {
    canvas.transform().setPosition({10, 0, 0});
    canvas.transform().setLocalEulerAngles({0, 0, 90});
    GameObject& loose = world.createObject("Loose");
    loose.transform().setPosition({10, 5, 0});
    loose.setParent(&arrow);
    // canvas is turned by 90 degrees, so keeping the world place means a new local position; the
    // tolerance covers rounding in that conversion.
    const Vec3 p = loose.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    canvas.setParent(&arrow);  // its own descendant: refused with an error line
    EXPECT_EQ(canvas.parent(), nullptr);
    // The new parent is active, so only the button's own flag keeps it off.
    button.setParent(&leftRight, false);
    EXPECT_FALSE(button.activeInHierarchy()) << "still inactive itself";
}

}  // namespace
