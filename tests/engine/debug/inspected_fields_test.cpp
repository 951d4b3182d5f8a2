// One field list serves every reader: records under dotted names, references and lists, and the
// default remapping of a clone's references.
#include <gtest/gtest.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/json_inspector.h"

namespace {

using namespace engine;

// The templated fields() is the one list of members, and whatever visitor is passed decides what
// to do with them.
struct Stats {
    int BerriesCount = 3;
    std::vector<int> levels{1, 2};
    template <class V>
    void fields(V& v) {
        v("BerriesCount", BerriesCount);
        v("levels", levels);
    }
};

// The nested Stats is visited through its own fields(), so names chain, as in
// mission1.nested.BerriesCount.
struct Mission {
    int missionType = 0;
    std::string text = "Run 500 m";
    Stats nested;
    template <class V>
    void fields(V& v) {
        v("missionType", missionType);
        v("text", text);
        v("nested", nested);
    }
};

// An empty component that exists to be pointed at, so component references can be tested beside
// object references.
struct Marker : Behaviour<Marker> {};

struct Tuning {
    float speed = 2.5f;
    // The first triple is the centre and the second the extents, which are shown as box.center and
    // box.extents.
    Bounds box{{1, 2, 0}, {3, 4, 0}};
    template <class V>
    void fields(V& v) {
        v("speed", speed);
        v("box", box);
    }
};

// Holds one member of each kind the inspector must handle: plain records, a list of records,
// single references, lists of references and a list of points.
struct Holder : Behaviour<Holder> {
    Tuning tuning;
    Stats playerStats;
    std::vector<Mission> missions = std::vector<Mission>(2);
    GameObject* part = nullptr;
    GameObject* outside = nullptr;
    Marker* marker = nullptr;
    std::vector<GameObject*> parts;
    std::vector<const GameObject*> templates;
    std::vector<Marker*> markers;
    std::vector<Vec3> points{{1, 2, 3}};

    // The names given here become the JSON keys. Cloning goes through the same list to remap
    // references, so a new pointer member has to be named here to be covered.
    void inspect(Inspector& in) override {
        // fields() adds the members without a prefix, giving "speed", while record() puts its name
        // in front, giving "playerStats.levels".
        in.fields(tuning);
        in.record("playerStats", playerStats);
        // The first mission is listed a second time under its own name. This index needs a
        // non-empty list, which the initialiser of two missions provides.
        in.record("mission1", missions[0]);
        in.record("missions", missions);
        in.field("part", part);
        in.field("outside", outside);
        in.field("marker", marker);
        in.field("parts", parts);
        in.field("templates", templates);
        in.field("markers", markers);
        in.field("points", points);
    }
};

// Builds a template tree whose holder points into its own tree and at one object outside it.
struct InspectFields : ::testing::Test {
    // Members are initialised in this order, so the world must come first, and root before the
    // child and components attached to it. The world is also destroyed last.
    World world;
    GameObject& outsider = world.createObject("Outsider");
    GameObject& root = world.createTemplate("Root");
    GameObject& child = world.createObject("Child", &root);
    Holder& holder = root.addComponent<Holder>();
    Marker& marker = child.addComponent<Marker>();

    InspectFields() {
        holder.part = &child;
        holder.outside = &outsider;
        holder.marker = &marker;
        holder.parts = {&child, &outsider};
        holder.templates = {&root};
        holder.markers = {&marker};
    }
};

TEST_F(InspectFields, RecordsShowUnderDottedNamesAndGroupsUnderTheirOwn) {
    const auto j = inspectToJson(holder);
    EXPECT_EQ(j["speed"], 2.5);
    EXPECT_EQ(j["box.center"], nlohmann::ordered_json({1.0, 2.0, 0.0}));
    EXPECT_EQ(j["box.extents"], nlohmann::ordered_json({3.0, 4.0, 0.0}));
    EXPECT_EQ(j["playerStats.BerriesCount"], 3);
    // A list of plain numbers is one array under one key, while a list of records gets an indexed
    // key per element, such as missions[1].text.
    EXPECT_EQ(j["playerStats.levels"], nlohmann::ordered_json({1, 2}));
    EXPECT_EQ(j["mission1.missionType"], 0);
    EXPECT_EQ(j["mission1.text"], "Run 500 m");
    EXPECT_EQ(j["mission1.nested.BerriesCount"], 3);
    EXPECT_EQ(j["missions[1].text"], "Run 500 m");
    EXPECT_EQ(j["missions[1].nested.levels"], nlohmann::ordered_json({1, 2}));
}

TEST_F(InspectFields, ReferencesAndListsShowByPath) {
    const auto j = inspectToJson(holder);
    EXPECT_EQ(j["part"], "Root/Child");
    EXPECT_EQ(j["outside"], "Outsider");
    // A component reference shows the path of its object, so marker reads the same as part.
    EXPECT_EQ(j["marker"], "Root/Child");
    EXPECT_EQ(j["parts"], nlohmann::ordered_json({"Root/Child", "Outsider"}));
    EXPECT_EQ(j["templates"], nlohmann::ordered_json({"Root"}));
    EXPECT_EQ(j["markers"], nlohmann::ordered_json({"Root/Child"}));
    // The explicit array() keeps the outer list around the single point.
    EXPECT_EQ(j["points"], nlohmann::ordered_json::array({{1.0, 2.0, 3.0}}));
    holder.marker = nullptr;
    EXPECT_TRUE(inspectToJson(holder)["marker"].is_null());
}

TEST_F(InspectFields, ACloneRemapsEveryListedReferenceIntoItsOwnTree) {
    GameObject& copy = world.instantiate(root);
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // The template has one child, so index 0 is the copy of Child.
    GameObject* copiedChild = copy.children().at(0);
    EXPECT_EQ(h->part, copiedChild);
    EXPECT_EQ(h->outside, &outsider);  // outside the tree: kept
    EXPECT_EQ(h->marker, copiedChild->getComponent<Marker>());
    ASSERT_EQ(h->parts.size(), 2u);
    EXPECT_EQ(h->parts[0], copiedChild);
    EXPECT_EQ(h->parts[1], &outsider);
    ASSERT_EQ(h->templates.size(), 1u);
    // The template's root counts as part of its own tree, so a reference to it becomes the copy's
    // root.
    EXPECT_EQ(h->templates[0], &copy);
    ASSERT_EQ(h->markers.size(), 1u);
    EXPECT_EQ(h->markers[0], copiedChild->getComponent<Marker>());
    // The template keeps its own references.
    EXPECT_EQ(holder.part, &child);
}

TEST(InspectArgs, VectorsParseWithTwoOrThreeNumbers) {
    Vec3 v;
    // A missing third number gives z = 0. The next form shows that brackets and spaces are
    // accepted as well.
    EXPECT_TRUE(Inspector::parseArg("1,2", v));
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.z, 0);
    EXPECT_TRUE(Inspector::parseArg("[1, 2, 3]", v));
    EXPECT_EQ(v.z, 3);
    // The refused forms cover empty text, too few and too many numbers, a non-number, a wrong
    // separator, and "nan", which common float parsers would accept.
    for (const char* bad : {"", "1", "1,", "1,x", "1,2,3,4", "nan,1", "1;2"})
        EXPECT_FALSE(Inspector::parseArg(bad, v)) << bad;
}

}  // namespace
