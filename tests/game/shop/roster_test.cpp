// The roster file: the shipped one is complete and free where it must be, a damaged one never
// stops the game, and the run spawns each Hoofling with its own hearts.
#include "game/shop/roster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/json/record.h"
#include "engine/log/log.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using shop::kRosterSize;
using shop::Roster;

// Loads the shipped roster for the tests below. A failed load is recorded as a test failure and
// gives an empty Roster, so callers that index into the lists assert their size first. EXPECT is
// used because gtest's ASSERT macros cannot return from a function that has a return value.
Roster shipped() {
    auto loaded = shop::loadRoster(shop::rosterPath());
    EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().message);
    return loaded ? *loaded : Roster{};
}

TEST(RosterFile, ShippedFileHoldsElevenEntriesInBothViews) {
    const Roster r = shipped();
    ASSERT_EQ(r.HooflingModelDetails.arModels.size(), 11u);
    ASSERT_EQ(r.characterDetails.size(), 11u);
    for (int i = 0; i < kRosterSize; ++i) {
        const auto& m = r.HooflingModelDetails.arModels[static_cast<std::size_t>(i)];
        const auto& d = r.characterDetails[static_cast<std::size_t>(i)];
        SCOPED_TRACE(m.hooflingName);
        EXPECT_EQ(m.HooflingNumber, i);
        // The same entry appears in two lists, and the name and lives must agree at each index.
        EXPECT_EQ(d.Name, m.hooflingName);
        // The shipped entries keep to 2..5 hearts, which is narrower than the 1..5 the loader
        // accepts.
        EXPECT_GE(m.GamePlayLives, 2);
        EXPECT_LE(m.GamePlayLives, 5);
        EXPECT_EQ(d.lives, m.GamePlayLives);
        EXPECT_GE(m.HooflingGunShots, 1);
        EXPECT_LE(m.HooflingGunShots, 5);
        EXPECT_FALSE(m.isUnlock) << "unlocking is the player's, not the asset's";
        // Comparing two flags with != is true when exactly one is set, so a page with both fees
        // fails, and so does a page with none.
        EXPECT_TRUE(m.isAROnOpensAtBerries != m.isAROpensAtStickers) << "one AR fee per page";
    }
}

TEST(RosterFile, StartersAndSeasonalEntriesAreFree) {
    const Roster r = shipped();
    ASSERT_EQ(r.characterDetails.size(), 11u);
    for (int i : {0, 1, 2, 9, 10}) {
        const auto& m = r.HooflingModelDetails.arModels[static_cast<std::size_t>(i)];
        const auto& d = r.characterDetails[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_TRUE(m.hasNoEarningRule());
        // In the character list a free entry is written as level -1 and price 0, matching the
        // missing earning rule in the model list.
        EXPECT_EQ(d.unlockLevel, -1);
        EXPECT_EQ(d.reqBerries, 0);
    }
    EXPECT_FALSE(r.HooflingModelDetails.arModels[0].isUnlocksAtLevel);
    EXPECT_FALSE(r.HooflingModelDetails.arModels[2].isUnlocksAtStickers);
}

TEST(RosterFile, LockedEntriesCostMoreTheLaterTheyCome) {
    const Roster r = shipped();
    ASSERT_EQ(r.characterDetails.size(), 11u);
    // These hold the previous entry's values, so each comparison in the loop is with the entry
    // before. Starting from 0 also makes the first locked entry need a positive level and price.
    int level = 0;
    int berries = 0;
    for (int i = 3; i <= 8; ++i) {
        const auto& m = r.HooflingModelDetails.arModels[static_cast<std::size_t>(i)];
        const auto& d = r.characterDetails[static_cast<std::size_t>(i)];
        SCOPED_TRACE(m.hooflingName);
        EXPECT_FALSE(m.hasNoEarningRule());
        EXPECT_GT(d.unlockLevel, level);
        EXPECT_LE(d.unlockLevel, 40) << "there are 40 mission levels";
        EXPECT_GT(d.reqBerries, berries);
        // The model list's level number has to match only when the entry unlocks by level, but the
        // rising levels above are checked for all six locked entries.
        if (m.isUnlocksAtLevel) {
            EXPECT_EQ(m.LevelNumberToUnlock, d.unlockLevel);
        }
        if (m.isUnlocksAtStickers) {
            EXPECT_GT(m.StickersToUnlock, 0);
        }
        level = d.unlockLevel;
        berries = d.reqBerries;
    }
}

TEST(RosterFile, BuiltInRosterIsTheShippedOne) {
    // Compares the whole record, so any change to the shipped file has to be made in the built-in
    // roster too.
    EXPECT_EQ(shop::defaultRoster(), shipped())
        << "a damaged file must leave the game playing as shipped";
}

TEST(RosterFile, RecordsWriteBackWhatTheyRead) {
    const Roster r = shop::defaultRoster();
    engine::json::Warnings warnings;
    // Writing and reading back must lose nothing and raise no warnings. Many of the damaged files
    // below start from this writer's output, so their damage is then the only difference.
    auto again = engine::json::read<Roster>(engine::json::write(r), warnings);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(*again, r);
}

// A roster file written into a temporary folder, and the error lines loading it logs.
class BadRoster : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::Options quiet;
        quiet.console = false;
        engine::log::init(quiet);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("zoomaloo-roster-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& text) {
        const auto path = dir_ / "roster.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The shipped text with the first `from` replaced by `to`.
    static std::string shippedWith(const std::string& from, const std::string& to) {
        // The patterns are matched against the writer's exact text, so they have no space after
        // the colon. A pattern that is not found fails the test instead of quietly loading an
        // undamaged file.
        std::string text = engine::json::write(shop::defaultRoster());
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // Loading fails, the fall-back is the built-in roster, and one error line says why.
    void expectDefaults(const std::filesystem::path& path, const std::string& reason) {
        // The file is loaded twice: here for the error message itself, then through the fall-back,
        // which must return the built-in roster.
        auto loaded = shop::loadRoster(path);
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().message.find(reason), std::string::npos) << loaded.error().message;
        // Cleared between the two loads, so that the single error line is the one from the
        // fall-back. It must name the file's path.
        engine::log::clearCapture();
        EXPECT_EQ(shop::loadRosterOrDefaults(path), shop::defaultRoster());
        const auto errors = engine::log::capturedErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(path.string()), std::string::npos) << errors[0].text;
    }

    std::filesystem::path dir_;
};

TEST_F(BadRoster, MissingFile) {
    expectDefaults(dir_ / "none.json", "cannot be opened");
}

TEST_F(BadRoster, EmptyFile) {
    expectDefaults(write(""), "roster.json");
}

TEST_F(BadRoster, NotJson) {
    expectDefaults(write("roster: eleven hooflings"), "byte");
}

TEST_F(BadRoster, TruncatedFile) {
    const std::string text = engine::json::write(shop::defaultRoster());
    // Half the text breaks off inside the JSON, and the message is expected to give a byte
    // position.
    expectDefaults(write(text.substr(0, text.size() / 2)), "byte");
}

TEST_F(BadRoster, TopLevelIsNotAnObject) {
    expectDefaults(write("[1, 2, 3]"), "object");
}

TEST_F(BadRoster, WrongTypedMember) {
    // Only the first match is replaced, which is why the error must name entry 0, with the full
    // path to the member.
    expectDefaults(write(shippedWith("\"HooflingGunShots\":1", "\"HooflingGunShots\":\"one\"")),
                   "arModels[0].HooflingGunShots");
}

TEST_F(BadRoster, WrongTypedList) {
    expectDefaults(
        write(shippedWith("\"CharacterDetails\":[", "\"CharacterDetails\":\"none\",\"x\":[")),
        "CharacterDetails");
}

TEST_F(BadRoster, TenEntries) {
    Roster r = shop::defaultRoster();
    r.HooflingModelDetails.arModels.pop_back();
    expectDefaults(write(engine::json::write(r)), "10 entries");
}

TEST_F(BadRoster, LivesOutsideTheHeartsRow) {
    expectDefaults(write(shippedWith("\"GamePlayLives\":3", "\"GamePlayLives\":9")),
                   "GamePlayLives 9 is outside 1..5");
}

TEST_F(BadRoster, ViewsThatDisagree) {
    Roster r = shop::defaultRoster();
    // Changes one view only, so entry 4's lives no longer match its GamePlayLives in the model
    // list.
    r.characterDetails[4].lives = 2;
    expectDefaults(write(engine::json::write(r)), "CharacterDetails[4].lives");
}

TEST_F(BadRoster, LockedStarter) {
    Roster r = shop::defaultRoster();
    // Entry 1 is one of those that must be free. The lock is put into both views, and the reason
    // looked for is the starter rule.
    r.HooflingModelDetails.arModels[1].isUnlocksAtLevel = true;
    r.characterDetails[1].unlockLevel = 3;
    expectDefaults(write(engine::json::write(r)), "starter");
}

TEST(RosterLookups, OutsideTheRosterPlaysWithTheDefaults) {
    const Roster r = shop::defaultRoster();
    // Both ends are tried: -1 is just before the roster and 11 just past it. The fall-back is 3
    // hearts and 1 shot.
    EXPECT_EQ(shop::livesOf(r, -1), 3);
    EXPECT_EQ(shop::livesOf(r, 11), 3);
    EXPECT_EQ(shop::gunShotsOf(r, 11), 1);
    EXPECT_EQ(shop::gunShotsAt({}, 0), 1);
    // Shot counts are held to 1..5: 9 comes down to 5 and 0 goes up to 1, while an empty list
    // gives 1.
    EXPECT_EQ(shop::gunShotsAt({9}, 0), 5);
    EXPECT_EQ(shop::gunShotsAt({0}, 0), 1);
}

using RosterInRun = ::testing::Test;

TEST_F(RosterInRun, SpawnedHooflingHasItsEntrysLives) {
    testing::GameWorld game("roster-lives");
    // Stored before the run starts, because the spawn takes the entry from this key.
    game.store().setInt("SelectedHooflingToPlay", 4);
    Jumper& j = testing::startRun(game);
    const Roster r = shipped();
    ASSERT_EQ(r.characterDetails.size(), 11u);
    EXPECT_EQ(j.gameObject().name().rfind("Hoofling_04", 0), 0u) << j.gameObject().name();
    EXPECT_EQ(j.totalLives, r.characterDetails[4].lives);
    EXPECT_EQ(j.livesRemaining, r.characterDetails[4].lives);
    // 3 is also the answer for an index outside the roster, so an entry with 3 hearts could not
    // tell a proper lookup from the fall-back.
    EXPECT_NE(r.characterDetails[4].lives, 3) << "pick an entry whose hearts differ from 3";
}

TEST_F(RosterInRun, RunControllerKeepsTheRostersGunShots) {
    testing::GameWorld game("roster-shots");
    testing::startRun(game);
    // The run keeps shots as a list by roster index, so order matters in this comparison as well
    // as the values.
    EXPECT_EQ(LevelManager::Instance->rosterGunShots, shop::gunShotsByIndex(shipped()));
}

TEST_F(RosterInRun, SpecialFireShootsTheSelectedEntrysVolley) {
    testing::GameWorld game("roster-volley");
    game.store().setInt("SelectedHooflingToPlay", 8);
    Jumper& j = testing::startRun(game);
    const Roster r = shipped();
    ASSERT_EQ(r.HooflingModelDetails.arModels.size(), 11u);
    game.run(1);
    LevelManager::Instance->ManuallySpecialFireOn();
    // The list also holds fireballs that are not in flight, so the volley is counted by active
    // objects and not by the list's size.
    int active = 0;
    for (engine::GameObject* f : j.fireBalls())
        active += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, r.HooflingModelDetails.arModels[8].HooflingGunShots);
}

}  // namespace
}  // namespace zoomaloo
