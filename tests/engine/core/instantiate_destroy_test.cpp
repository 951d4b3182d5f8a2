/*
 * Checks the life of objects from copy to destruction. A template is a tree the world neither runs
 * nor finds; instantiating it makes a live copy whose inner references are redirected before its
 * hooks run. Destruction is queued and carried out at the end of the step, children before
 * parents, with more requests accepted while it runs. Many tests read the order of events from a
 * log filled by probes, and the last one checks that tearing the world down comes to an end.
 */
#include <gtest/gtest.h>

#include "engine/core/clone_map.h"
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using namespace engine;
using zoo_test::HookLog;
using zoo_test::Probe;

// References one object inside its own tree and one outside it.
struct Shooter : Behaviour<Shooter> {
    int power = 1;
    std::string sound = "pew";
    GameObject* gun = nullptr;
    GameObject* target = nullptr;
    Probe* gunProbe = nullptr;
    // Copying the component carries its fields over, pointers included, so without this the copy
    // would still point at the template's gun. The map swaps objects of the copied tree and
    // returns others unchanged. A new pointer field into the tree needs its own line here.
    void remapReferences(const CloneMap& map) override {
        gun = map.remap(gun);
        target = map.remap(target);
        gunProbe = map.remap(gunProbe);
    }
};

// Members are built in the order written, so each reference needs the world and its own parent
// above it.
struct Template : ::testing::Test {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& player = world.createObject("Player");
    GameObject& enemy = world.createTemplate("Enemy");
    GameObject& gun = world.createObject("Gun", &enemy);
    Shooter& shooter = enemy.addComponent<Shooter>();
    Probe& rootProbe = enemy.addComponent<Probe>(&log, "root");
    Probe& gunProbe = gun.addComponent<Probe>(&log, "gun");

    Template() {
        enemy.setTag("Obstacles");
        enemy.setLayer(3);
        enemy.transform().setLocalPosition({1, 2, 0});
        gun.transform().setLocalPosition({0.5f, 0, 0});
        shooter.power = 7;
        shooter.sound = "boom";
        shooter.gun = &gun;
        shooter.target = &player;
        shooter.gunProbe = &gunProbe;
    }
};

TEST_F(Template, IsNeverRunNorFound) {
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(rootProbe.creates + rootProbe.updates + gunProbe.creates + gunProbe.updates, 0);
    EXPECT_TRUE(enemy.isTemplate());
    EXPECT_TRUE(gun.isTemplate());
    EXPECT_EQ(world.find("Enemy"), nullptr);
    EXPECT_EQ(world.find("Gun"), nullptr);
    enemy.setActive(true);
    EXPECT_FALSE(enemy.activeInHierarchy());
}

TEST_F(Template, CopyIsALiveDeepCopyWithFieldsAndRemappedReferences) {
    GameObject& copy = world.instantiate(enemy);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.name(), "Enemy");
    EXPECT_EQ(copy.tag(), "Obstacles");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{1, 2, 0}));
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& copiedGun = *copy.child(0);
    EXPECT_EQ(copiedGun.name(), "Gun");
    // 1 + 0.5 = 1.5: the gun's local offset is added to the copied parent's place.
    EXPECT_EQ(copiedGun.transform().position(), (Vec3{1.5f, 2, 0}));

    auto* s = copy.getComponent<Shooter>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, &shooter);
    EXPECT_EQ(s->power, 7);
    EXPECT_EQ(s->sound, "boom");
    EXPECT_EQ(s->gun, &copiedGun) << "a reference inside the tree points at the copy";
    EXPECT_EQ(s->gunProbe, copiedGun.getComponent<Probe>());
    EXPECT_EQ(s->target, &player) << "a reference outside the tree is kept";
    EXPECT_EQ(shooter.gun, &gun) << "the template is untouched";

    // Each object is created and enabled before its child. Start is absent, as it belongs to the
    // first step.
    EXPECT_EQ(log.joined(), "root:create root:enable gun:create gun:enable");
    world.step(0.1f);
    EXPECT_EQ(copy.getComponent<Probe>()->updates, 1);
    EXPECT_EQ(rootProbe.updates, 0);
    EXPECT_EQ(world.find("Enemy/Gun"), &copiedGun);
}

TEST_F(Template, HooksOfTheCopySeeItsTreeAndItsFinalPosition) {
    Vec3 seen{};
    GameObject* gunSeen = nullptr;
    // Set on the template's probe, the function is copied along, so it runs with self as the copy.
    rootProbe.onCreateFn = [&](Probe& self) {
        seen = self.transform().position();
        gunSeen = self.getComponent<Shooter>()->gun;
    };
    GameObject& parent = world.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& copy = world.instantiate(enemy, Vec3{4, 5, 0}, &parent);
    EXPECT_EQ(seen, (Vec3{4, 5, 0}));
    EXPECT_EQ(gunSeen, copy.child(0));
    EXPECT_EQ(copy.parent(), &parent);
    // The position given is in world space: 4 - 10 = -6 under the parent.
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{-6, 5, 0}));
}

TEST_F(Template, CopyUnderAnInactiveParentWaitsForActivation) {
    GameObject& pool = world.createObject("Pool");
    pool.setActive(false);
    GameObject& copy = world.instantiate(enemy, &pool);
    EXPECT_FALSE(copy.activeInHierarchy());
    // No hook has run yet: creation waits until the copy is first active.
    EXPECT_TRUE(log.lines.empty());
    pool.setActive(true);
    EXPECT_EQ(log.joined(), "root:create root:enable gun:create gun:enable");
}

struct Destroy : ::testing::Test {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<Probe>(&log, name);
        return o;
    }
};

TEST_F(Destroy, HappensAtTheEndOfTheFrameEvenWhenAskedInsideAHook) {
    GameObject& o = make("a");
    Probe& p = *o.getComponent<Probe>();
    bool presentInLate = false;
    // Asked for in the middle of the update, the destruction must still let late update run;
    // disable and destroy come last in the log.
    p.onUpdateFn = [&](Probe& self) { self.world().destroy(&self.gameObject()); };
    p.onLateFn = [&](Probe& self) { presentInLate = self.gameObject().destroyPending(); };
    const std::size_t before = world.objectCount();
    world.step(0.1f);
    EXPECT_TRUE(presentInLate) << "still there for the rest of the frame";
    EXPECT_EQ(world.objectCount(), before - 1);
    EXPECT_EQ(log.joined(), "a:create a:enable a:start a:disable a:destroy");
}

TEST_F(Destroy, ParentAndChildInEitherOrderDestroyEachOnce) {
    // With the parent queued first, the child goes with it and its own entry is left with nothing
    // to do.
    for (bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        log.clear();
        GameObject& parent = make("p");
        GameObject& child = make("c", &parent);
        if (childFirst) {
            world.destroy(&child);
            world.destroy(&parent);
        } else {
            world.destroy(&parent);
            world.destroy(&child);
        }
        world.destroy(&parent);  // asking twice changes nothing
        world.step(0.1f);
        EXPECT_EQ(world.objectCount(), 0u);
        const std::string all = log.joined();
        // Counts by a letter: y occurs in destroy but not in the other hook names logged, nor in
        // the names p and c.
        EXPECT_EQ(std::count(all.begin(), all.end(), 'y'), 2) << all;  // two "destroy"
        EXPECT_NE(all.find("c:destroy"), std::string::npos);
        EXPECT_NE(all.find("p:destroy"), std::string::npos);
    }
}

TEST_F(Destroy, ChildrenAreDestroyedBeforeTheirParent) {
    GameObject& parent = make("p");
    make("c", &parent);
    world.step(0.1f);
    log.clear();
    world.destroy(&parent);
    world.step(0.1f);
    // The whole tree is disabled before anything in it is destroyed.
    EXPECT_EQ(log.joined(), "c:disable p:disable c:destroy p:destroy");
}

TEST_F(Destroy, DestructionAskedDuringOnDestroyHappensInTheSameFrame) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    // By the time this runs the queue is already being worked through; b must join it and not wait
    // for another step.
    a.getComponent<Probe>()->onDestroyFn = [&](Probe& self) { self.world().destroy(&b); };
    world.destroy(&a);
    world.step(0.1f);
    EXPECT_EQ(world.objectCount(), 0u);
}

// A queued object freed with its parent must not take down a new object that reuses its
// memory: the queue names objects by slot and id, not by address alone.
TEST_F(Destroy, ObjectsCreatedDuringDestructionSurviveTheQueue) {
    GameObject& parent = make("p");
    GameObject& child = make("c", &parent);
    GameObject& other = make("o");
    std::vector<GameObject*> spawned;
    other.getComponent<Probe>()->onDestroyFn = [&](Probe& self) {
        for (int i = 0; i < 4; ++i)
            spawned.push_back(&self.world().createObject("spawned"));
    };
    // The order matters: parent takes its child with it, then other's hook creates objects that
    // may land in the freed memory, and only then comes the stale entry for child.
    world.destroy(&parent);
    world.destroy(&other);
    world.destroy(&child);
    world.step(0.1f);
    EXPECT_EQ(world.objectCount(), 4u);
    for (GameObject* s : spawned) {
        bool alive = false;
        world.forEachObject([&](GameObject& o) { alive = alive || &o == s; });
        EXPECT_TRUE(alive);
    }
}

TEST_F(Destroy, ComponentAloneEndsItsRoutinesAndCallsAndKeepsTheObject) {
    GameObject& o = make("a");
    Probe& p = *o.getComponent<Probe>();
    // Neither the routine nor the repeating call ends by itself, so the zero counts afterwards
    // must come from destroying the component.
    auto forever = []() -> Routine {
        for (;;)
            co_await NextFrame{};
    };
    p.startRoutine(forever());
    p.invokeRepeating("Tick", 0, 0.1f, [] {});
    world.destroy(&p);
    EXPECT_EQ(o.getComponent<Probe>(), &p) << "deferred to the end of the frame";
    world.step(0.1f);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_EQ(world.routines().count(), 0u);
    EXPECT_EQ(world.invokes().count(), 0u);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(log.joined(), "a:create a:enable a:start a:disable a:destroy");
}

TEST_F(Destroy, InactiveObjectNeverCreatedGetsNoOnDestroy) {
    GameObject& o = world.createObject("a");
    // Inactive before the probe is added, so onCreate has not run and there is nothing for
    // onDestroy to undo.
    o.setActive(false);
    o.addComponent<Probe>(&log, "a");
    world.destroy(&o);
    world.step(0.1f);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Destroy, SystemsHearOfEveryDestroyedObjectAndComponent) {
    struct Listener : WorldSystem {
        int objects = 0, components = 0;
        void objectDestroyed(GameObject&) override { ++objects; }
        void componentDestroyed(Component&) override { ++components; }
    };
    auto& listener = world.addSystem<Listener>();
    GameObject& parent = make("p");
    make("c", &parent);
    world.destroy(&parent);
    world.step(0.1f);
    // One probe on each of two objects: destroying the parent must report the child and its
    // component too.
    EXPECT_EQ(listener.objects, 2);
    EXPECT_EQ(listener.components, 2);
}

// Each one, when destroyed, leaves another behind: the world's teardown must still end and free
// everything (the sanitizer build checks for leaks).
struct Phoenix : Behaviour<Phoenix> {
    // Points at a counter that must outlive the world, because onDestroy also runs during
    // teardown.
    int* born = nullptr;
    void onDestroy() override {
        ++*born;
        // The successor gets the same counter, so the count goes on across generations.
        world().createObject("ash").addComponent<Phoenix>().born = born;
    }
};

TEST(Teardown, EndsAndFreesEverythingEvenWhenOnDestroyKeepsCreating) {
    int born = 0;
    {
        World world;
        for (int i = 0; i < 3; ++i)
            world.createObject("phoenix").addComponent<Phoenix>().born = &born;
    }
    // Each of the first three adds at least one. The upper bound shows that teardown cut the chain
    // short instead of following it on and on.
    EXPECT_GE(born, 3);
    EXPECT_LT(born, 100);
}

}  // namespace
