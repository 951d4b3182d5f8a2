/*
 * Gives game code one place per world for run settings, the player's record and the stored loose
 * keys. Record accessors go through record(), and their setters then call save(); loose keys are
 * read from and written to store() directly. The second half keeps three shuffled orders as
 * comma-separated text in the store and as split lists in memory. A next-index call loads the
 * lists if needed, advances a position, reshuffles at the end of the order and turns the element
 * found there into a number. The portal position is stored, while the obstacle and power-up
 * positions live only in this object.
 */
#include "game/run/constants.h"

#include <spdlog/spdlog.h>

#include <cassert>
#include <charconv>
#include <cmath>

#include "engine/core/service_registry.h"
#include "engine/core/world_instance.h"
#include "engine/store/settings.h"
#include "game/online/backend_manager.h"

namespace zoomaloo {

// The static holder is shared by all worlds, and get() picks the value of the current one. Outside
// a world a debug build stops at the assert; with asserts off, each call logs and returns one
// object per thread, so values set there stay on that thread.
Constants& Constants::Instance() {
    static engine::WorldValue<Constants> perWorld;
    if (engine::World::current()) return perWorld.get();
    // Game code runs inside a world; reaching here is a wiring fault of a tool or test.
    assert(false && "Constants used outside any world");
    spdlog::error("Constants used outside any world; a stand-in is used");
    thread_local Constants standIn;
    return standIn;
}

void Constants::Bind(engine::Settings* store, std::function<ScreenMetrics()> screen) {
    store_ = store;
    screen_ = std::move(screen);
}

// A bound store wins over the world's service, which is looked up again on each call while nothing
// is bound. One of the two must exist before any loose key is used, because the result is a
// reference and cannot express "none".
engine::Settings& Constants::store() const {
    if (store_) return *store_;
    engine::Settings* provided = nullptr;
    if (const engine::World* w = engine::World::current())
        provided = engine::findService<engine::Settings>(*w);
    assert(provided && "Constants need a store: Bind one or provide the world's store service");
    return *provided;
}

// Returns the live record by reference, so a setter's change is visible to other readers even
// before save() runs. Without a backend manager the changes land in orphanRecord_, which lasts
// only as long as this object.
PlayerData& Constants::record() const {
    if (BackendManager::instance) return BackendManager::instance->playerData;
    if (!warnedOrphan_) {
        spdlog::error("player record used before the backend manager exists");
        warnedOrphan_ = true;
    }
    return orphanRecord_;
}

// Does nothing without a backend manager; a setter then still changes the record in memory.
void Constants::save() const {
    if (BackendManager::instance) BackendManager::instance->SavePlayerData();
}

bool Constants::IsTutorialDone() const {
    return record().IsTutorialDone;
}
void Constants::SetIsTutorialDone(bool value) {
    record().IsTutorialDone = value;
    save();
}
bool Constants::IsUiTutorialDone() const {
    return record().IsUITutorialDone;
}
bool Constants::IsLeftHanded() const {
    return record().IsLeftHanded;
}
void Constants::SetIsLeftHanded(bool value) {
    record().IsLeftHanded = value;
    save();
}
int Constants::TotalBerries() const {
    return record().Berries;
}
void Constants::SetTotalBerries(int value) {
    record().Berries = value;
    save();
}
int Constants::playerAge() const {
    return record().playerAge;
}
void Constants::SetPlayerAge(int value) {
    record().playerAge = value;
    save();
}
float Constants::GetHighestFans() const {
    return record().HighestFans;
}

bool Constants::SaveHighestFans(float value) {
    // Written as a negated "greater than" so that NaN is refused too. With a best of 120, 120
    // returns false and 121 is stored.
    if (!(value > record().HighestFans)) return false;
    record().HighestFans = value;
    save();
    return true;
}

bool Constants::IsCharacterUnlocked(int index) const {
    PlayerData& r = record();
    // Runs before the size is read, so the range check sees the list as normalise() leaves it.
    r.normalise();
    assert(index >= 0 && index < static_cast<int>(r.HooflingLockStatus.size()) &&
           "character index outside the roster");
    // Repeats the assert's condition for builds without asserts, where a bad index reads as
    // locked.
    if (index < 0 || index >= static_cast<int>(r.HooflingLockStatus.size())) return false;
    return r.HooflingLockStatus[static_cast<std::size_t>(index)];
}

void Constants::SetCharacterUnlocked(int index) {
    PlayerData& r = record();
    r.normalise();
    assert(index >= 0 && index < static_cast<int>(r.HooflingLockStatus.size()) &&
           "character index outside the roster");
    if (index < 0 || index >= static_cast<int>(r.HooflingLockStatus.size())) return;
    r.HooflingLockStatus[static_cast<std::size_t>(index)] = true;
    save();
}

int Constants::GetSelectedCharacterIndex() const {
    return record().SelectedPlayerIndex;
}
// Kept under its own key in the store, so trying a character out leaves the selected one in the
// player record unchanged.
void Constants::SetTryCharacterIndex(int index) {
    store().setInt("SelectedPlayerTry", index);
}
void Constants::SetCurrentCharacterIndex(int index) {
    record().SelectedPlayerIndex = index;
    save();
}

bool Constants::isPortalUnlocked(portals portal) const {
    const PlayerData& r = record();
    // There is no default case: a value cast from outside the four portals falls through to the
    // final return and counts as locked.
    switch (portal) {
        case portals::Night:
            return r.isNightPortalUnloked;
        case portals::Snow:
            return r.isSnowPortalUnloked;
        case portals::Halloween:
            return r.isHalloweenPortalUnloked;
        case portals::Christmas:
            return r.isChristmasPortalUnloked;
    }
    return false;
}

void Constants::SetPortalUnlocked(portals portal) {
    PlayerData& r = record();
    switch (portal) {
        case portals::Night:
            r.isNightPortalUnloked = true;
            break;
        case portals::Snow:
            r.isSnowPortalUnloked = true;
            break;
        case portals::Halloween:
            r.isHalloweenPortalUnloked = true;
            break;
        case portals::Christmas:
            r.isChristmasPortalUnloked = true;
            break;
    }
    save();  // also for values outside the four portals, as callers expect
}

Constants::environments Constants::currentEnvironment() const {
    const int stored = store().getInt("currentEnvironment", 0);
    // The range is checked before the cast, so callers can use the result as an index from 0 to 4.
    // A stored 7 reads as normal but is not overwritten.
    if (stored >= 0 && stored <= 4) return static_cast<environments>(stored);
    // Past the theme table and every per-world list: play in the normal world.
    if (!warnedEnvironment_)
        spdlog::error("stored currentEnvironment {} is not an environment (0-4); normal is used",
                      stored);
    warnedEnvironment_ = true;
    return environments::normal;
}
void Constants::SetCurrentEnvironment(environments value) {
    store().setInt("currentEnvironment", static_cast<int>(value));
}
std::string Constants::kPowerUps() const {
    return store().getString("PowerUp");
}
void Constants::SetKPowerUps(const std::string& json) {
    store().setString("PowerUp", json);
}
namespace {
// These serve both as the getters' fallback and as the starting order of the first shuffle. Portal
// elements are environment numbers, with 0 for the normal world.
constexpr std::string_view kFirstPortalOrder = "0,1,2,3,4";
constexpr std::string_view kFirstObstacleOrder = "0,1,2,3,4,5,6,7,8";
constexpr std::string_view kFirstPowerupOrder = "0,1,2";
}  // namespace

std::string Constants::portalSequence() const {
    return store().getString("PortalSequence", kFirstPortalOrder);
}
void Constants::SetPortalSequence(const std::string& v) {
    store().setString("PortalSequence", v);
}
std::string Constants::obstacleSequence() const {
    return store().getString("ObstacleSequence", kFirstObstacleOrder);
}
void Constants::SetObstacleSequence(const std::string& v) {
    store().setString("ObstacleSequence", v);
}
std::string Constants::powerupSequence() const {
    return store().getString("PowerupSequence", kFirstPowerupOrder);
}
void Constants::SetPowerupSequence(const std::string& v) {
    store().setString("PowerupSequence", v);
}
int Constants::randomPortalIndex() const {
    return store().getInt("randomPortalIndex", 0);
}
void Constants::SetRandomPortalIndex(int v) {
    store().setInt("randomPortalIndex", v);
}
int Constants::GetFans() const {
    return store().getInt("Fans", 0);
}

bool Constants::isTablet() {
    // Zero means "not measured yet"; any other value is reused without asking for the metrics
    // again.
    if (diagonalInches != 0) return diagonalInches > 6.5f;
    const ScreenMetrics m = screen_ ? screen_() : ScreenMetrics{};
    if (m.dotsPerInch <= 0) return false;  // unknown density: treat as a phone, measure again later
    const float w = static_cast<float>(m.widthPixels) / m.dotsPerInch;
    const float h = static_cast<float>(m.heightPixels) / m.dotsPerInch;
    // 1600 x 2560 pixels at 320 dots per inch give 5 x 8 inches and a diagonal of about 9.4, a
    // tablet; 1080 x 1920 at 400 give 2.7 x 4.8 and about 5.5, a phone.
    diagonalInches = std::sqrt(w * w + h * h);
    spdlog::info("Getting device inches: {}", diagonalInches);
    return diagonalInches > 6.5f;
}

// ---- Sequence operations ------------------------------------------------------------------------

namespace {

// Fills the elements in place: the list and its strings keep their buffers between reshuffles.
void splitSequence(std::string_view text, std::vector<std::string>& out) {
    // Counts the pieces written so far. Even empty text yields one empty piece, so a list that has
    // been split is never empty; the next-index methods rely on this when they take an empty list
    // as "not loaded".
    std::size_t count = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string_view piece = text.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (count < out.size())
            out[count].assign(piece);
        else
            out.emplace_back(piece);
        ++count;
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // Drops what is left of a longer earlier list: five old elements and the text "0,1,2" leave
    // three.
    out.resize(count);
}

// The reverse of splitSequence: splitting the joined text gives the same elements back.
void joinSequence(const std::vector<std::string>& elements, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) out += ',';
        out += elements[i];
    }
}

// j is drawn from the whole range for every i, not from [i, n): the order is not uniform, and
// that is the game's rule.
void shuffleWholeRange(std::vector<std::string>& elements, std::string& tmp,
                       engine::Random& random) {
    // With three elements there are 27 equally likely series of draws for 6 possible orders, which
    // cannot divide evenly. Swapping only moves elements, so none is lost or doubled.
    const int n = static_cast<int>(elements.size());
    for (int i = 0; i < n; ++i) {
        const int j = random.range(0, n);
        tmp = elements[static_cast<std::size_t>(i)];
        elements[static_cast<std::size_t>(i)] = elements[static_cast<std::size_t>(j)];
        elements[static_cast<std::size_t>(j)] = tmp;
    }
}

// -1 for anything but a plain decimal number; each sequence logs its first damaged element.
int elementValue(const std::string& element, const char* sequence, bool& warned) {
    int value = 0;
    const char* end = element.data() + element.size();
    const auto [ptr, ec] = std::from_chars(element.data(), end, value);
    // Requiring the parse to end at the last character refuses "3x", and from_chars itself refuses
    // an empty string or a leading space.
    if (ec == std::errc{} && ptr == end && !element.empty()) return value;
    if (!warned) {
        spdlog::error("stored {} holds '{}', which is not an index; it is skipped", sequence,
                      element);
        warned = true;
    }
    return -1;
}

}  // namespace

// Asks for the key first because the getters would hide an absent order behind their default.
// Splitting an existing order leaves its position untouched, whereas the shuffle for an absent one
// resets it.
void Constants::LoadSequences(engine::Random& random) {
    engine::Settings& s = store();
    if (s.hasKey("PortalSequence"))
        splitSequence(portalSequence(), splitPortalSequence);
    else
        RandomizePortalSequence(random);
    if (s.hasKey("ObstacleSequence"))
        splitSequence(obstacleSequence(), splitObstacleSequence);
    else
        RandomizeObstacleSequence(random);
    if (s.hasKey("PowerupSequence"))
        splitSequence(powerupSequence(), splitPowerupSequence);
    else
        RandomizePowerupSequence(random);
}

// Starts from the order stored last, not from the default, so an element that is not a number is
// carried into the new order. The text and the position are both stored, which keeps them matched
// after a restart.
void Constants::RandomizePortalSequence(engine::Random& random) {
    store().readString("PortalSequence", sequenceText, kFirstPortalOrder);
    splitSequence(sequenceText, splitPortalSequence);
    shuffleWholeRange(splitPortalSequence, tmp, random);
    joinSequence(splitPortalSequence, sequenceText);
    SetPortalSequence(sequenceText);
    SetRandomPortalIndex(0);
}

void Constants::RandomizeObstacleSequence(engine::Random& random) {
    store().readString("ObstacleSequence", sequenceText, kFirstObstacleOrder);
    splitSequence(sequenceText, splitObstacleSequence);
    shuffleWholeRange(splitObstacleSequence, tmp, random);
    joinSequence(splitObstacleSequence, sequenceText);
    SetObstacleSequence(sequenceText);
    // This position is held in memory only, so a new Constants starts at 0 whatever order the
    // store holds.
    randomObstacleIndex = 0;
}

void Constants::RandomizePowerupSequence(engine::Random& random) {
    store().readString("PowerupSequence", sequenceText, kFirstPowerupOrder);
    splitSequence(sequenceText, splitPowerupSequence);
    shuffleWholeRange(splitPowerupSequence, tmp, random);
    joinSequence(splitPowerupSequence, sequenceText);
    SetPowerupSequence(sequenceText);
    randomPowerupIndex = 0;
}

int Constants::getNextPortalIndex(engine::Random& random) {
    // Not loaded at menu start (a scene started straight into a run): load now.
    if (splitPortalSequence.empty()) LoadSequences(random);
    using P = portals;
    const int current = static_cast<int>(currentEnvironment());
    int p = randomPortalIndex();
    // -1 itself is accepted, since the loop advances first and then reads position 0. A position
    // past the end needs no check here: the first step reshuffles.
    if (p < -1) {
        spdlog::error("stored randomPortalIndex {} is negative; the search starts at 0", p);
        p = -1;
    }
    // Every element is looked at within two passes (one reshuffle between them); beyond that
    // nothing is eligible, which the run controller's -1 rule prevents in a sound store.
    const int limit = 2 * static_cast<int>(splitPortalSequence.size()) + 2;
    // Five elements allow 12 steps. With the order 0,1,2,3,4, position 0, the normal world and
    // only Night unlocked, the first step reaches element 1 and returns it. The next call, made
    // from the night world, passes 2, 3 and 4 as locked, reshuffles and goes on until it meets 0.
    for (int step = 0; step < limit; ++step) {
        ++p;
        if (p >= static_cast<int>(splitPortalSequence.size())) {
            RandomizePortalSequence(random);
            p = 0;
        }
        const int e = elementValue(splitPortalSequence[static_cast<std::size_t>(p)],
                                   "PortalSequence", warnedPortal_);
        bool eligible = false;
        // Elements are environment numbers, one higher than the matching `portals` value: element
        // 1 asks for Night, which is 0 there. Element 0, the normal world, needs no unlocking, and
        // a damaged element (-1) falls to the default and is passed over.
        switch (e) {
            case 0:
                eligible = current != 0;
                break;
            case 1:
                eligible = isPortalUnlocked(P::Night) && current != 1;
                break;
            case 2:
                eligible = isPortalUnlocked(P::Snow) && current != 2;
                break;
            case 3:
                eligible = isPortalUnlocked(P::Halloween) && current != 3;
                break;
            case 4:
                eligible = isPortalUnlocked(P::Christmas) && current != 4;
                break;
            default:
                break;
        }
        if (eligible) {
            // Stores the position, not the element, so the next search continues behind this one.
            SetRandomPortalIndex(p);
            return e;
        }
    }
    spdlog::error("no portal is eligible in environment {}; none is placed", current);
    return -1;
}

int Constants::getNextObstacleIndex(engine::Random& random) {
    if (splitObstacleSequence.empty()) LoadSequences(random);
    // With nine elements, a freshly loaded order is read from position 1 to 8; the next call
    // reshuffles, which sets the position to 0, and reads there. The new order may begin with the
    // element that ended the old one, so the same obstacle can come twice in a row.
    ++randomObstacleIndex;
    if (randomObstacleIndex >= static_cast<int>(splitObstacleSequence.size()))
        RandomizeObstacleSequence(random);
    return elementValue(splitObstacleSequence[static_cast<std::size_t>(randomObstacleIndex)],
                        "ObstacleSequence", warnedObstacle_);
}

// Works as getNextObstacleIndex does, on its own list and position. Unlike the portal search it
// does not skip a damaged element: the caller receives the -1 and the position has still moved on.
int Constants::getNextPowerupIndex(engine::Random& random) {
    if (splitPowerupSequence.empty()) LoadSequences(random);
    ++randomPowerupIndex;
    if (randomPowerupIndex >= static_cast<int>(splitPowerupSequence.size()))
        RandomizePowerupSequence(random);
    return elementValue(splitPowerupSequence[static_cast<std::size_t>(randomPowerupIndex)],
                        "PowerupSequence", warnedPowerup_);
}

}  // namespace zoomaloo
