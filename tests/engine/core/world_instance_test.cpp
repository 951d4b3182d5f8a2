/*
 * Checks static slots and values that hold separate contents for each World. A read or write goes
 * to the current world, which is the newest live one unless a WorldScope or a running step selects
 * another. The managers fill their slot in onCreate and give it up in onDestroy, so the tests
 * create, step and destroy worlds and objects and watch what the slot returns.
 */
#include "engine/core/world_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

// A scene manager that removes a second copy of itself, as the long-lived managers do.
struct Manager : engine::Behaviour<Manager> {
    static inline engine::WorldInstance<Manager> instance;
    bool duplicate = false;
    void onCreate() override {
        // The claim fails when another instance holds the slot. The object is then only marked for
        // destruction, so it stays readable until the next step.
        if (!instance.claim(*this)) {
            duplicate = true;
            world().destroy(&gameObject());
        }
    }
    // This runs for a rejected duplicate too, so release must leave the slot alone unless this
    // instance holds it.
    void onDestroy() override { instance.release(*this); }
};

// A scene's manager: the newest copy wins.
struct SceneManagerProbe : engine::Behaviour<SceneManagerProbe> {
    static inline engine::WorldInstance<SceneManagerProbe> instance;
    void onCreate() override { instance.take(*this); }
    void onDestroy() override { instance.release(*this); }
};

// The tag is never defined; it only makes the counter's type distinct from another
// WorldValue<int>.
struct CounterTag;
engine::WorldValue<int, CounterTag> counter;
engine::WorldValue<std::string> label;

TEST(WorldInstance, EachWorldSeesOnlyItsOwnInstanceAndValues) {
    auto a = std::make_unique<engine::World>();
    Manager& inA = a->createObject("M").addComponent<Manager>();
    counter = 3;
    label = std::string("a");

    auto b = std::make_unique<engine::World>();  // the newest world is current
    EXPECT_EQ(Manager::instance.get(), nullptr) << "a new world starts with no instance";
    EXPECT_EQ(counter.get(), 0) << "a new world's values start value-initialised";
    EXPECT_EQ(label.get(), "");
    Manager& inB = b->createObject("M").addComponent<Manager>();
    EXPECT_EQ(Manager::instance.get(), &inB);
    counter = 7;

    {
        const engine::WorldScope scope(*a);
        EXPECT_EQ(Manager::instance.get(), &inA);
        EXPECT_EQ(counter.get(), 3);
        EXPECT_EQ(label.get(), "a");
    }
    EXPECT_EQ(counter.get(), 7) << "the scope puts the previous world back";

    // Stepping a world makes it current for its hooks.
    Manager* seenInStep = nullptr;
    struct Peek : engine::Behaviour<Peek> {
        Manager** out = nullptr;
        void update() override { *out = Manager::instance.get(); }
    };
    // The component joins world a while b is current. Its update can see inA only because step
    // switches worlds around the hooks.
    a->createObject("peek").addComponent<Peek>().out = &seenInStep;
    a->step(0.016f);
    EXPECT_EQ(seenInStep, &inA);

    // The newer world goes first, so the fallback to a live older world can be seen before none is
    // left.
    b.reset();
    EXPECT_EQ(engine::World::current(), a.get()) << "the older live world is current again";
    EXPECT_EQ(Manager::instance.get(), &inA);
    a.reset();
    EXPECT_EQ(engine::World::current(), nullptr);
    EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST(WorldInstance, DuplicateRemovesItselfAndTheSlotClearsWithItsHolder) {
    engine::World w;
    engine::GameObject& first = w.createObject("first");
    Manager& m = first.addComponent<Manager>();
    Manager& copy = w.createObject("second").addComponent<Manager>();
    EXPECT_TRUE(copy.duplicate);
    EXPECT_TRUE(Manager::instance.is(m));
    // Both removals in this test wait for a step: the duplicate goes in this one, the holder in
    // the next.
    w.step(0.016f);
    EXPECT_EQ(w.find("second"), nullptr);
    EXPECT_EQ(Manager::instance.get(), &m) << "the duplicate's going leaves the slot alone";
    w.destroy(&first);
    w.step(0.016f);
    EXPECT_EQ(Manager::instance.get(), nullptr);
}

TEST(WorldInstance, TakeLetsTheNewestSceneManagerWin) {
    engine::World w;
    SceneManagerProbe& older = w.createObject("old").addComponent<SceneManagerProbe>();
    SceneManagerProbe& newer = w.createObject("new").addComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::instance.get(), &newer);
    // This destroys at once, so onDestroy has run before the next line and older must not be used
    // again.
    w.destroyImmediate(&older.gameObject());
    EXPECT_EQ(SceneManagerProbe::instance.get(), &newer) << "an older copy's going keeps it";
}

}  // namespace
