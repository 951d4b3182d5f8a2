/*
 * Builds a small scene under one root object and starts the tweens and routines that keep it
 * moving without further calls. An object with a role is created, placed and handed to the
 * decorate callback before any tween is attached, so a colour callback can find what decorate
 * added. Repeated effects are either endless loops set on a tween or routines that start a fresh
 * tween after a wait. The spawner's routine and the landing callbacks both edit one ring of live
 * drops, so each calls forget before it destroys a drop.
 */
#include "engine/tween/demo/tween_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/demo/demo_components.h"
#include "engine/tween/tween.h"

namespace engine::demo {

namespace {

// A DemoTint already on the object is reused, so a second call gives access to the same colour.
// The lambdas keep the raw tint pointer, which is why tint is also passed as the component the
// tween gets bound to.
ColorAccessor colorOf(GameObject& o, const TweenDemoOptions& options) {
    if (options.colorOf) return options.colorOf(o);
    auto* tint = o.getComponent<DemoTint>();
    if (!tint) tint = &o.addComponent<DemoTint>();
    return ColorAccessor{[tint] { return tint->color; },
                         [tint](const Color& c) { tint->color = c; }, &o, tint};
}

GameObject& make(World& world, const char* name, std::string_view role, Vec3 at,
                 const TweenDemoOptions& options, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setLocalPosition(at);
    if (options.decorate) options.decorate(o, role);
    return o;
}

// Wrapped in a component's routine, so the count restarts every few seconds.
Routine countForever(DemoCounter* counter) {
    for (;;) {
        // The count lasts 2.5 s and the wait 3.5 s, so 9999 stands for about a second before the
        // next tween starts again from 0.
        tween::valueInt(counter->gameObject(), 0, 9999, 2.5f, [counter](int v) {
            counter->value = v;
        }).setEase(Ease::OutCubic);
        co_await WaitForSeconds{3.5f};
    }
}

struct CounterHost : Behaviour<CounterHost> {
    // countForever uses the pointer with no null test, so the DemoCounter must be on the object
    // before this runs.
    void start() override { startRoutine(countForever(getComponent<DemoCounter>())); }
};

}  // namespace

// ---- Spawner ----------------------------------------------------------------------------------

void DemoSpawner::start() {
    startRoutine(spawnLoop());
}

void DemoSpawner::inspect(Inspector& in) {
    in.field("spawned", spawned);
    in.field("destroyedByTimer", destroyedByTimer);
}

int DemoSpawner::liveDrops() const {
    return count_;
}

Routine DemoSpawner::spawnLoop() {
    for (;;) {
        // Read again on each turn, so a changed interval takes effect from the next wait.
        co_await WaitForSeconds{options.spawnEvery};
        spawnOne();
        // The second test keeps a slot free whatever maxDrops says: with 32 drops held, the next
        // write would land on head_ and overwrite the oldest. A limit of 100 thus still leaves at
        // most 31.
        while (count_ > options.maxDrops || count_ >= kRing) {
            GameObject* oldest = drops_[static_cast<std::size_t>(head_)];
            forget(oldest);
            world().destroy(oldest);
            ++destroyedByTimer;
        }
    }
}

void DemoSpawner::spawnOne() {
    seed_ = seed_ * 1664525u + 1013904223u;  // a fixed sequence: runs repeat exactly
    // The shift leaves 24 bits, which a float holds exactly; divided by 2^24 they give 0 up to
    // just under 1, so x runs from -5 to just under 5.
    const float x = -5.0f + 10.0f * static_cast<float>(seed_ >> 8) / 16777216.0f;
    // Children of the spawner: they, and the tweens whose callbacks point back here, go with it.
    GameObject& drop = make(world(), "Drop", "drop", {x, 4.5f, 0}, options, &gameObject());
    ++spawned;
    // The slot after the newest drop, wrapped round the ring: head_ 30 with 3 drops gives 33 % 32
    // = 1.
    drops_[static_cast<std::size_t>((head_ + count_) % kRing)] = &drop;
    ++count_;
    tween::scaleTo(drop.transform(), 1.0f, 0.3f).setFrom(0.0f).setEase(Ease::OutBack);
    tween::alphaTo(world(), colorOf(drop, options), 0.15f, 1.6f).setEase(Ease::InQuad);
    GameObject* self = &drop;
    // Falls from y 4.5 to -4 in the same 1.6 s as the fade. With a drop every 0.4 s roughly four
    // are alive at once, so the default limit of 12 is not normally reached.
    tween::moveLocalBy(drop.transform(), {0, -8.5f, 0}, 1.6f)
        .setEase(Ease::OutBounce)
        .onComplete([this, self] {
            // Leaves the ring first, so the spawn loop cannot pick a drop that was already
            // destroyed.
            forget(self);
            world().destroy(self);
        });
}

void DemoSpawner::forget(GameObject* drop) {
    // Older drops move up one slot and the head follows. With A, B, C in slots 0 to 2, forgetting
    // B copies A into slot 1 and sets head_ to 1, leaving A, C. A pointer not in the ring changes
    // nothing.
    for (int i = 0; i < count_; ++i) {
        const auto at = static_cast<std::size_t>((head_ + i) % kRing);
        if (drops_[at] != drop) continue;
        // Close the gap, keeping the spawn order.
        for (int j = i; j > 0; --j)
            drops_[static_cast<std::size_t>((head_ + j) % kRing)] =
                drops_[static_cast<std::size_t>((head_ + j - 1) % kRing)];
        head_ = (head_ + 1) % kRing;
        --count_;
        return;
    }
}

// ---- Pauser -----------------------------------------------------------------------------------

void DemoPauser::start() {
    // Takes self as a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the lambda when start returns.
    auto loop = [](DemoPauser* self) -> Routine {
        for (;;) {
            co_await WaitForSecondsRealtime{6};
            self->world().time().setTimeScale(0);
            ++self->pauses;
            // Must be a realtime wait: with the time scale at 0, a scaled one would not run out.
            co_await WaitForSecondsRealtime{2};
            self->world().time().setTimeScale(1);
        }
    };
    startRoutine(loop(this));
}

// ---- Builder ----------------------------------------------------------------------------------

void buildTweenDemo(World& world) {
    buildTweenDemo(world, TweenDemoOptions{});
}

void buildTweenDemo(World& world, const TweenDemoOptions& options) {
    TweenSystem::of(world);
    GameObject& root = world.createObject("TweenDemo");

    // One lane per ease, sliding across and back for ever, staggered so they never line up.
    const Ease lanes[] = {Ease::Linear,  Ease::InOutSine, Ease::OutQuad,    Ease::InOutCubic,
                          Ease::OutBack, Ease::OutBounce, Ease::OutElastic, Ease::InOutExpo};
    // Eight lanes 0.8 apart run from y 3.5 down to -2.1, above the row at -3.2; the last one
    // starts 1.05 s late.
    float y = 3.5f;
    float delay = 0;
    for (Ease e : lanes) {
        const std::string name = "Lane_" + std::string(easeName(e));
        GameObject& lane = make(world, name.c_str(), "lane", {-5, y, 0}, options, &root);
        tween::moveLocalX(lane.transform(), 5, 2.0f)
            .setEase(e)
            .setDelay(delay)
            .setLoops(-1, LoopType::PingPong);
        y -= 0.8f;
        delay += 0.15f;
    }

    GameObject& spinner = make(world, "Spinner", "spinner", {-5, -3.2f, 0}, options, &root);
    tween::rotateBy(spinner.transform(), 360, 2)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Incremental);

    GameObject& pulse = make(world, "Pulse", "pulse", {-3, -3.2f, 0}, options, &root);
    auto punchAgain = [](GameObject* p) -> Routine {
        for (;;) {
            tween::punchScale(p->transform(), {0.5f, 0.25f, 0.25f}, 1.0f, 5, 0);
            // Half a second longer than the punch, so one has ended before the next begins.
            co_await WaitForSeconds{1.5f};
        }
    };
    // An empty component, there because startRoutine is called on a component.
    struct PulseHost : Behaviour<PulseHost> {};
    pulse.addComponent<PulseHost>().startRoutine(punchAgain(&pulse));

    GameObject& counter = make(world, "Counter", "counter", {0, -3.2f, 0}, options, &root);
    counter.addComponent<DemoCounter>();
    counter.addComponent<CounterHost>();

    // The panel moves on unscaled time: it keeps sliding while the pauser holds time at 0.
    GameObject& panel = make(world, "Panel", "panel", {4, -2.6f, 0}, options, &root);
    tween::moveLocalY(panel.transform(), -3.8f, 1.0f)
        .setUnscaled()
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::PingPong);
    tween::colorTo(world, colorOf(panel, options), Color{1, 0.8f, 0.2f, 1}, 1.0f)
        .setUnscaled()
        .setLoops(-1, LoopType::PingPong);

    GameObject& spawnerObject = world.createObject("Spawner", &root);
    // The spawner gets its own copy of the options, but anything the callbacks capture by
    // reference must live as long as it does.
    spawnerObject.addComponent<DemoSpawner>().options = options;
    if (options.pauses) spawnerObject.addComponent<DemoPauser>();
}

}  // namespace engine::demo
