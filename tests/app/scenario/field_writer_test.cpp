/*
 * Checks that text can be written into a component's inspected field, with object, component and
 * field all given by name. An empty result means the write took effect, and otherwise the text
 * says why it was refused. The fixture puts two components of one type on an object and a third on
 * its child, so that each test can tell which one was changed. Published records that belong to no
 * component are written through the same call.
 */
#include "app/scenario/field_writer.h"

#include <gtest/gtest.h>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"

namespace {

// The values skip 1, so writing 2 shows that an enum is set by its number and not by its position
// in the list.
enum class Mood { Calm = 0, Angry = 2 };

// Carries one field of each kind the writer handles, along with two it must refuse: the list
// `table` and the computed `twice`.
struct Tuning : engine::Behaviour<Tuning> {
    bool on = false;
    int count = 0;
    std::int64_t big = 0;
    float distance = 0;
    double precise = 0;
    std::string label;
    engine::Vec2 gap{};
    engine::Vec3 origin{};
    engine::Color tint{};
    Mood mood = Mood::Calm;
    std::vector<int> table{1, 2};
    engine::GameObject* target = nullptr;
    Tuning* partner = nullptr;
    struct Stats {
        int BerriesCount = 0;
        std::string title;
        // Hands each member to the visitor under its name. This is how the record's members become
        // reachable as playerStats.BerriesCount and playerStats.title.
        template <class V>
        void fields(V& v) {
            v("BerriesCount", BerriesCount);
            v("title", title);
        }
    } playerStats;
    // The names used here are the ones a script writes to. A name that is not listed, such as
    // speed, is reported as no field.
    void inspect(engine::Inspector& in) override {
        in.field("partner", partner);
        in.record("playerStats", playerStats);
        in.field("on", on);
        in.field("count", count);
        in.field("big", big);
        in.field("distance", distance);
        in.field("precise", precise);
        in.field("label", label);
        in.field("gap", gap);
        in.field("origin", origin);
        in.field("tint", tint);
        in.field("mood", mood);
        in.field("table", table);
        in.field("target", target);
        // Shown from a copy: a write to it is lost, and must be reported as such.
        float twice = distance * 2;
        in.field("twice", twice);
    }
};

// The components belong to the world, and the fixture only keeps pointers to them. It relies on a
// component staying at its address when another is added to the same object.
class FieldWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& o = world.createObject("Run");
        first = &o.addComponent<Tuning>();
        second = &o.addComponent<Tuning>();
        child = &world.createObject("Body", &o).addComponent<Tuning>();
        // A template of the same name is never the one written.
        world.createTemplate("Run").addComponent<Tuning>();
    }
    // The object comes last so that it can default to Run, which is the reverse of setField's own
    // order.
    std::string set(const char* component, const char* field, const std::string& value,
                    const char* object = "Run") {
        return app::setField(world, object, component, field, value);
    }
    engine::World world;
    Tuning* first = nullptr;
    Tuning* second = nullptr;
    Tuning* child = nullptr;
};

TEST_F(FieldWriter, WritesEachKindOfFieldFromText) {
    EXPECT_EQ(set("Tuning", "on", "true"), "");
    EXPECT_EQ(set("Tuning", "count", "-7"), "");
    // Too large for 32 bits, so the value must not pass through an int on its way to the field.
    EXPECT_EQ(set("Tuning", "big", "9000000000"), "");
    EXPECT_EQ(set("Tuning", "distance", "995.5"), "");
    EXPECT_EQ(set("Tuning", "precise", "0.125"), "");
    EXPECT_EQ(set("Tuning", "label", "Boss#1"), "");
    EXPECT_EQ(set("Tuning", "gap", "3,-1.5"), "");
    // A vector may be written with brackets, as here, or without them, as for `gap`.
    EXPECT_EQ(set("Tuning", "origin", "[1,2,3]"), "");
    EXPECT_EQ(set("Tuning", "tint", "1,0.5,0"), "");
    EXPECT_EQ(set("Tuning", "mood", "2"), "");
    EXPECT_TRUE(first->on);
    EXPECT_EQ(first->count, -7);
    EXPECT_EQ(first->big, 9000000000LL);
    EXPECT_FLOAT_EQ(first->distance, 995.5f);
    EXPECT_DOUBLE_EQ(first->precise, 0.125);
    EXPECT_EQ(first->label, "Boss#1");
    EXPECT_EQ(first->gap, (engine::Vec2{3, -1.5f}));
    EXPECT_EQ(first->origin, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(first->tint, (engine::Color{1, 0.5f, 0, 1}));  // alpha defaults to opaque
    EXPECT_EQ(first->mood, Mood::Angry);
    // "Type#2" is the second component of the type, as the dump names it.
    EXPECT_EQ(set("Tuning#2", "count", "5"), "");
    EXPECT_EQ(second->count, 5);
    // The first component still holds its own count, so the write above reached only the second.
    EXPECT_EQ(first->count, -7);
    // A path names the object too.
    EXPECT_EQ(set("Tuning", "count", "6", "Run/Body"), "");
    EXPECT_EQ(child->count, 6);
    EXPECT_EQ(first->count, -7);
}

// Each refusal must explain itself, and none may leave a trace. The cases run one after another on
// the same component, so the checks at the end cover them all together.
TEST_F(FieldWriter, RefusesWhatItCannotWriteAndLeavesTheFieldAlone) {
    // Starting values other than the defaults, so that a refused write which reset a field to zero
    // would be noticed.
    first->count = 4;
    first->distance = 10;
    first->gap = {1, 1};
    struct Case {
        const char* object;
        const char* component;
        const char* field;
        const char* value;
        const char* mentions;
    };
    // A number must use up the whole text, so 12abc is refused, and 99999999999 does not fit an
    // int. A vector needs exactly as many parts as the field has: 1, 1,2,3 and 1, with nothing
    // after the comma all fail for `gap`.
    for (const Case& c : {
             Case{"Nobody", "Tuning", "count", "1", "no object 'Nobody'"},
             Case{"Run", "Engine", "count", "1", "Run has no component Engine"},
             Case{"Run", "Tuning#3", "count", "1", "Run has no component Tuning#3"},
             Case{"Run", "Tuning#x", "count", "1", "Run has no component Tuning#x"},
             Case{"Run", "Tuning", "speed", "1", "Tuning has no field speed"},
             Case{"Run", "Tuning", "count", "12abc", "needs a whole number, not '12abc'"},
             Case{"Run", "Tuning", "count", "1.5", "needs a whole number"},
             Case{"Run", "Tuning", "count", "99999999999", "needs a whole number"},
             Case{"Run", "Tuning", "distance", "far", "needs a number"},
             Case{"Run", "Tuning", "distance", "nan", "needs a number"},
             Case{"Run", "Tuning", "on", "yes", "needs true or false"},
             Case{"Run", "Tuning", "gap", "1", "needs a vector x,y"},
             Case{"Run", "Tuning", "gap", "1,2,3", "needs a vector x,y"},
             Case{"Run", "Tuning", "gap", "1,", "needs a vector x,y"},
             Case{"Run", "Tuning", "tint", "1,1", "needs a colour"},
             Case{"Run", "Tuning", "table", "3", "is a list"},
             Case{"Run", "Tuning", "target", "Nobody", "needs an object name or path or none"},
             Case{"Run", "Tuning", "twice", "8", "did not keep the value (it reads 20"},
         }) {
        // For `twice`, 8 goes into a temporary that is worked out again on the next read. With
        // distance at 10 it then reads 20, and that is the number the message gives.
        const std::string error = set(c.component, c.field, c.value, c.object);
        EXPECT_NE(error.find(c.mentions), std::string::npos)
            << c.component << "." << c.field << " = " << c.value << ": " << error;
    }
    EXPECT_EQ(first->count, 4);
    // Holds after the write to `twice` as well: writing a computed field does not change the field
    // it is computed from.
    EXPECT_FLOAT_EQ(first->distance, 10);
    EXPECT_EQ(first->gap, (engine::Vec2{1, 1}));
}

// References take an object by name or path (a component reference: the first component of the
// field's type on it), or "none"; records take their members under dotted names.
TEST_F(FieldWriter, SetsReferencesAndRecordMembers) {
    // An object without a Tuning, needed for the case where a component reference finds nothing to
    // point at.
    world.createObject("Plain");
    EXPECT_EQ(set("Tuning", "target", "Run/Body"), "");
    EXPECT_EQ(first->target, &child->gameObject());
    EXPECT_EQ(set("Tuning", "target", "none"), "");
    EXPECT_EQ(first->target, nullptr);
    // The text names an object, but the field receives the Tuning on it.
    EXPECT_EQ(set("Tuning", "partner", "Body"), "");
    EXPECT_EQ(first->partner, child);
    EXPECT_NE(set("Tuning", "partner", "Plain").find("has none"), std::string::npos);
    // The failed write leaves the earlier reference in place and does not clear it.
    EXPECT_EQ(first->partner, child);
    EXPECT_EQ(set("Tuning", "playerStats.BerriesCount", "12"), "");
    EXPECT_EQ(set("Tuning", "playerStats.title", "Level 2 done"), "");
    EXPECT_EQ(first->playerStats.BerriesCount, 12);
    EXPECT_EQ(first->playerStats.title, "Level 2 done");
    EXPECT_NE(set("Tuning", "playerStats.Nope", "1").find("has no field playerStats.Nope"),
              std::string::npos);
}

// A published record without a component is named as both object and component.
TEST_F(FieldWriter, WritesAPublishedRecord) {
    // The record's function captures this variable by reference, so a write through the inspector
    // lands here. The variable must live as long as the record can be used.
    int magnetTimer = 5;
    engine::publishInspectedRecord(
        world, "Constants", [&](engine::Inspector& in) { in.field("magnetTimer", magnetTimer); });
    EXPECT_EQ(app::setField(world, "Constants", "Constants", "magnetTimer", "12"), "");
    EXPECT_EQ(magnetTimer, 12);
    // With a record, object and component must both be its name. A different component name is
    // reported as no object, since nothing in the world is called Constants.
    EXPECT_NE(app::setField(world, "Constants", "Other", "magnetTimer", "1").find("no object"),
              std::string::npos);
    EXPECT_NE(app::setField(world, "Constants", "Constants", "flyTimer", "1").find("no field"),
              std::string::npos);
}

}  // namespace
