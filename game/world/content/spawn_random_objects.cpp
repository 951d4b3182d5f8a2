/*
 * Decides what a platform carries each time it is enabled. onEnable() runs ChooseContent(), which
 * first clears the last use and then takes the first source that applies: tutorial content, a
 * checkpoint, a portal, and last the rolled content of ActiveObject(). The run controller's
 * canSpawn fields act as permissions shared by the choosers: 1 means due, and the chooser that
 * uses one sets it to 2. currentActiveGO links one use to the next, since ResetAll() hides through
 * it what show() put up.
 */
#include "game/world/content/spawn_random_objects.h"

#include <spdlog/spdlog.h>

#include <array>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/physics/collider.h"
#include "framework/core/game_manager.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/collectibles/letter_to_spawn.h"

namespace zoomaloo {

namespace {

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Accepts null, so gaps in the lists do no harm, and leaves an object that is already hidden
// alone.
void hide(engine::GameObject* o) {
    if (o && o->activeSelf()) o->setActive(false);
}

// The values index kNames and the three warning flags in entry(), so a new kind needs a name and a
// flag there, in the same order.
enum class ListKind { Obstacle, Powerup, Portal };

// The night obstacle line is written once per run (a run is one load of the "Game" scene), not
// for every obstacle: it used to flood the error log.
void logNightObstacleOnce(engine::World& world) {
    static engine::WorldValue<int, struct NightLineTag> loggedAtLoad;
    const int load = world.scenes().loadCount() + 1;  // the value starts at 0
    if (loggedAtLoad.get() == load) return;
    loggedAtLoad = load;
    spdlog::error("in night mode");
}

// An index from a sequence that does not fit the list (a damaged stored order, or a list
// shorter than the order) shows nothing; logged once per kind of list.
engine::GameObject* entry(const std::vector<engine::GameObject*>& list, int index, ListKind kind) {
    if (index >= 0 && index < static_cast<int>(list.size()))
        return list[static_cast<std::size_t>(index)];
    static constexpr const char* kNames[] = {"obstacle", "power-up", "portal"};
    static engine::WorldValue<std::array<bool, 3>, struct EntryWarnedTag> warnedPerWorld;
    std::array<bool, 3>& warned = warnedPerWorld.get();
    const auto k = static_cast<std::size_t>(kind);
    if (!warned[k]) {
        spdlog::error("{} index {} is outside its list of {}; nothing is shown", kNames[k], index,
                      list.size());
        warned[k] = true;
    }
    return nullptr;
}

}  // namespace

engine::Random& SpawnRandomObjects::random() {
    // The world's source, shared by every chooser, so platforms with the same name do not
    // repeat each other's rolls.
    if (auto* r = engine::findService<engine::Random>(world())) return *r;
    return ownRandom_;
}

WordHuntDetails& SpawnRandomObjects::details() {
    if (!wordHuntDetails) {
        // The letter's own record is preferred, so that the chooser and its letter mark the same
        // hunt as spawned. The result is cached until remapReferences() clears it.
        auto* letter = wordHuntLetter ? wordHuntLetter->getComponent<LetterToSpawn>() : nullptr;
        wordHuntDetails = letter ? &letter->details() : &WordHuntDetails::of(world());
    }
    return *wordHuntDetails;
}

bool SpawnRandomObjects::isSky() const {
    return contains(gameObject().name(), "Sky");
}

// There is no default case, so a compiler that warns about switches can point out a newly added
// environment. Until it gets a case it falls through to the normal list.
std::vector<engine::GameObject*>& SpawnRandomObjects::obstaclesOf(Constants::environments env) {
    using E = Constants::environments;
    switch (env) {
        case E::night:
            return NightObstacles;
        case E::snow:
            return SnowObstacles1;
        case E::halloween:
            return HalloweenObstacles2;
        case E::christmas:
            return ChristmasObstacles3;
        case E::normal:
            break;
    }
    return NormalObstacles;
}

// Records the content for the next ResetAll(). Checkpoints and portals are switched on without it,
// because ResetAll() goes through their whole lists anyway.
void SpawnRandomObjects::show(engine::GameObject* content) {
    if (!content) return;
    content->setActive(true);
    currentActiveGO = content;
}

void SpawnRandomObjects::onEnable() {
    // A checkpoint that overlapped this platform during its last use switched its collider off.
    if (auto* c = getComponent<engine::Collider>(); c && !c->enabled()) c->setEnabled(true);
    ChooseContent();
}

void SpawnRandomObjects::ChooseContent() {
    // Must come first: ActiveForTutorial() and ActiveObject() set currentActiveGO to null, and
    // after that the old content could no longer be found and hidden.
    ResetAll();
    LevelManager* lm = LevelManager::Instance;
    auto* gm = framework::GameManager::instance();
    if (!lm || !gm || gm->status() != framework::GameStatus::GameInProgress ||
        !Constants::Instance().IsTutorialDone()) {
        ActiveForTutorial();
        return;
    }
    // Only one permission is used per platform. If a checkpoint and a portal are both due, the
    // checkpoint is shown here and canSpawnPortals stays 1 for a later platform.
    if (!checkpoints.empty() && lm->canSpawnCheckPoints == 1) {
        ShowCheckPoints();
        return;
    }
    if (!Portals.empty() && lm->canSpawnPortals == 1) {
        ShowPortal();
        return;
    }
    ActiveObject();
}

void SpawnRandomObjects::ResetAll() {
    for (engine::GameObject* c : checkpoints)
        hide(c);
    for (engine::GameObject* p : Portals)
        hide(p);
    if (currentActiveGO) {
        // Berries are hidden one by one as they are collected, so the children are switched back
        // on here; otherwise the pattern would return with holes in it.
        if (contains(currentActiveGO->name(), "Berries"))
            for (engine::GameObject* berry : currentActiveGO->children())
                berry->setActive(true);
        hide(currentActiveGO);
    }
    hide(wordHuntLetter);
}

void SpawnRandomObjects::ActiveForTutorial() {
    currentActiveGO = nullptr;
    const LevelManager* lm = LevelManager::Instance;
    const int step = lm ? lm->tutorialStep : 0;
    // Before step 4 the roll is 1 to 35, which always lands in the berry range below. From step 4
    // on it is 1 to 100, so about 35 platforms in 100 get berries, and none do during steps 8 and
    // 9.
    const int roll = step < 4 ? random().range(1, 36) : random().range(1, 101);
    objectIndex = roll;
    if (roll <= 35 && step != 8 && step != 9 && !berries.empty()) {
        show(berries[random().index(berries.size())]);
    } else if (roll >= 61 && roll <= 80 && step != 8 && step != 12 && !NormalObstacles.empty()) {
        spdlog::debug("InTUTO Normal");
    }
}

void SpawnRandomObjects::ShowCheckPoints() {
    const bool normal =
        Constants::Instance().currentEnvironment() == Constants::environments::normal;
    const std::size_t i = normal ? 0 : 1;
    if (i < checkpoints.size() && checkpoints[i]) checkpoints[i]->setActive(true);
    // Marks the checkpoint as used, so the platforms enabled after this one go on to other
    // content.
    if (LevelManager::Instance) LevelManager::Instance->canSpawnCheckPoints = 2;
}

void SpawnRandomObjects::ShowPortal() {
    LevelManager* lm = LevelManager::Instance;
    const int next = Constants::Instance().getNextPortalIndex(random());
    // A negative index means no portal was eligible; portalIndex then keeps the portal placed
    // before.
    if (next >= 0) portalIndex = next;
    // The run controller keeps the last portal too, once it has the field.
    [next](auto* m) {
        if constexpr (requires { m->portalIndex = next; })
            if (m && next >= 0) m->portalIndex = next;
    }(lm);
    if (engine::GameObject* p = next >= 0 ? entry(Portals, next, ListKind::Portal) : nullptr)
        p->setActive(true);
    // Consumed even when nothing was eligible, so the search is not repeated on every platform.
    if (lm) lm->canSpawnPortals = 2;
}

// Expects ResetAll() to have run. The roll maps to content as follows: 0 to 35 berries, 61 to 80
// an obstacle, 200 a power-up, and anything else leaves the platform empty. An ordinary roll of 1
// to 100 therefore gives berries 35 times, an obstacle 20 times and nothing 45 times in 100.
void SpawnRandomObjects::ActiveObject() {
    currentActiveGO = nullptr;
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    const bool sky = isSky();
    // 0 and 200 lie outside the random range and force a result: a sky platform gets berries, and
    // a due power-up replaces the roll on a ground platform.
    const int roll = sky ? 0 : lm->canSpawnPowerup == 1 ? 200 : random().range(1, 101);
    objectIndex = roll;

    // spawnWords stays set until a chooser places a letter, so a platform without one does not use
    // up the turn.
    if (lm->DistanceTraveled >= 100 && lm->spawnDistance <= lm->DistanceTraveled && !lm->spawnWords)
        lm->spawnWords = true;

    // While the player flies, ground platforms stay empty and only sky platforms go on. A due
    // power-up keeps its permission, as it is cleared only further down.
    if (lm->playerReference && lm->playerReference->IsFlying && !sky) return;

    if (lm->spawnWords && wordHuntLetter) {
        WordHuntDetails& hunt = details();
        if (!hunt.isSpawned && !hunt.isHuntCompleted) {
            // Doubles the distance at which the next letter falls due: 300 becomes 600, then 1200,
            // so letters get rarer as the run goes on.
            lm->spawnDistance += lm->spawnDistance;
            hunt.isSpawned = true;
            hunt.spawnedLetter = wordHuntLetter;
            // Has to be set before show(): enabling the letter makes it look up its next character
            // in this record, and on destruction it clears isSpawned there.
            if (auto* letter = wordHuntLetter->getComponent<LetterToSpawn>())
                letter->wordHuntDetails = &hunt;
            show(wordHuntLetter);
            lm->spawnWords = false;
            return;
        }
    }

    if (roll >= 0 && roll <= 35) {
        if (!berries.empty()) show(berries[random().index(berries.size())]);
    } else if (roll >= 61 && roll <= 80) {
        const Constants::environments env = Constants::Instance().currentEnvironment();
        std::vector<engine::GameObject*>& list = obstaclesOf(env);
        if (!list.empty()) {
            // The sequence is shared by all environments and knows nothing of this list's length,
            // so entry() checks the index.
            elementIndex = Constants::Instance().getNextObstacleIndex(random());
            show(entry(list, elementIndex, ListKind::Obstacle));
            if (env == Constants::environments::night) logNightObstacleOnce(world());
        }
    } else if (roll == 200) {
        if (!powerups.empty()) {
            elementIndex = Constants::Instance().getNextPowerupIndex(random());
            show(entry(powerups, elementIndex, ListKind::Powerup));
            // Cleared only when the list has entries; a platform without power-ups leaves the
            // permission due for another one.
            lm->canSpawnPowerup = 2;
        }
    }
}

void SpawnRandomObjects::HideAllCheckpoints(engine::World& world) {
    // Kept between calls (a lost run's frame would otherwise allocate the list); hiding never
    // comes back here.
    static std::vector<SpawnRandomObjects*> choosers;
    if (choosers.capacity() == 0) choosers.reserve(64);  // once, rather than growing step by step
    // The pointers are good only during one call, since choosers may be destroyed before the next;
    // the list is refilled each time.
    choosers.clear();
    world.findObjectsOfType(choosers, true);
    for (SpawnRandomObjects* c : choosers)
        for (engine::GameObject* checkpoint : c->checkpoints)
            hide(checkpoint);
}

void SpawnRandomObjects::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("CheckPoint")) return;
    if (contains(gameObject().name(), "Base")) return;
    if (auto* c = getComponent<engine::Collider>()) c->setEnabled(false);
    // Clears the platform under the checkpoint, including content just chosen. The next onEnable()
    // switches the collider on and chooses again.
    for (engine::GameObject* child : gameObject().children())
        child->setActive(false);
}

void SpawnRandomObjects::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    for (auto* list : {&NormalObstacles, &NightObstacles, &SnowObstacles1, &HalloweenObstacles2,
                       &ChristmasObstacles3, &powerups, &berries, &checkpoints, &Portals})
        for (engine::GameObject*& o : *list)
            o = map.remap(o);
    wordHuntLetter = map.remap(wordHuntLetter);
    // Without this a copied platform would hide the original's content at its first reset instead
    // of its own.
    currentActiveGO = map.remap(currentActiveGO);
    wordHuntDetails = nullptr;  // a copy may live in another world
}

void SpawnRandomObjects::inspect(engine::Inspector& in) {
    in.field("wordHuntLetter", wordHuntLetter);
    in.field("currentActiveGO", currentActiveGO);
    in.field("objectIndex", objectIndex);
    in.field("elementIndex", elementIndex);
    in.field("objectEnabled", objectEnabled);
    in.field("NormalObstacles", NormalObstacles);
    in.field("NightObstacles", NightObstacles);
    in.field("SnowObstacles1", SnowObstacles1);
    in.field("HalloweenObstacles2", HalloweenObstacles2);
    in.field("ChristmasObstacles3", ChristmasObstacles3);
    in.field("powerups", powerups);
    in.field("berries", berries);
    in.field("checkpoints", checkpoints);
    in.field("Portals", Portals);
    in.field("portalIndex", portalIndex);
    in.op("ResetAll", [this] { ResetAll(); });
    in.op("ActiveForTutorial", [this] { ActiveForTutorial(); });
    in.op("ShowCheckPoints", [this] { ShowCheckPoints(); });
    in.op("ShowPortal", [this] { ShowPortal(); });
    in.op("ActiveObject", [this] { ActiveObject(); });
    in.op("ChooseContent", [this] { ChooseContent(); });
}

}  // namespace zoomaloo
