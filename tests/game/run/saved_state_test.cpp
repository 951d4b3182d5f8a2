/*
 * Checks how the player's record is created, migrated, read or set aside when the backend manager
 * starts, and how Constants reads and changes it afterwards. The fixture keeps a real Settings
 * store in a temporary directory; boot() adds a BackendManager to a world and steps it, and the
 * record is settled in that step. Tests that need an existing save seed the store before boot(),
 * then look at playerData, the stored PlayerData text and the captured error log. A further boot()
 * replaces the world but keeps the store, like closing and reopening the game. Constants is a
 * singleton, so each new world binds it to the fixture's store again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"

namespace zoomaloo {
namespace {

// Compared as exact text, so member order and number format (0.0 for HighestFans) count too, and a
// change to the saved members must be repeated here. Only the first of the eleven characters and
// the christmas portal start unlocked.
const char* kFreshRecord =
    R"({"IsTutorialDone":false,"IsUITutorialDone":false,"IsLeftHanded":false,"Berries":0,)"
    R"("playerAge":0,"HighestFans":0.0,"SelectedPlayerIndex":0,"MissionNumber":0,)"
    R"("isNightPortalUnloked":false,"isSnowPortalUnloked":false,"isHalloweenPortalUnloked":false,)"
    R"("isChristmasPortalUnloked":true,"HooflingLockStatus":[true,false,false,false,false,false,)"
    R"(false,false,false,false,false],"PowerupLevels":[0,0,0]})";

// A real store on disk, the backend manager in a world, and the error log captured.
class SavedStateTest : public ::testing::Test {
  protected:
    // The order matters: newWorld hands the store's pointer to Constants, so the store must exist
    // by then.
    void SetUp() override {
        engine::log::Options quiet;
        quiet.console = false;
        engine::log::init(quiet);
        // Process id and test name keep test processes that run side by side out of each other's
        // files. Leftovers under the same name are removed before the store opens.
        dir_ = std::filesystem::temp_directory_path() /
               ("zoomaloo-saved-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<engine::Settings>(dir_);
        newWorld();
    }
    // A launch of the game: a fresh world over the same store.
    void newWorld() {
        // Destroys the old world before the new one is built. Assigning make_unique alone would
        // build the new world first, and for a moment both would exist.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        Constants::Instance().Bind(store_.get(), [] { return ScreenMetrics{1080, 1920, 480}; });
    }
    // The world goes first, so nothing in it can reach a destroyed store, and the directory goes
    // last, once the store has let go of it.
    void TearDown() override {
        world_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Starts the manager: the migration runs in its start step.
    BackendManager& boot() {
        // The first call uses the world from SetUp. Later calls need a fresh one, because a second
        // manager beside a living one removes itself. The reference returned is valid only until
        // the next boot().
        if (booted_) newWorld();
        booted_ = true;
        auto& object = world_->createObject("BackendManager");
        auto& manager = object.addComponent<BackendManager>();
        engine::HeadlessDriver(*world_).step();
        return manager;
    }

    // Joins all captured lines into one string, so that a test can search for a message without
    // knowing its position.
    std::string errors() const {
        std::string all;
        for (const auto& line : engine::log::capturedErrors())
            all += line.text + "|";
        return all;
    }

    // Members are destroyed in reverse order, so the world would go before the store even without
    // TearDown.
    std::filesystem::path dir_;
    std::unique_ptr<engine::Settings> store_;
    std::unique_ptr<engine::World> world_;
    bool booted_ = false;
};

TEST_F(SavedStateTest, EmptyStoreCreatesFreshRecordWithFirstCharacter) {
    boot();
    EXPECT_EQ(store_->getString("PlayerData"), kFreshRecord);
    // The manager reports which kind of save it found through the error log, here followed by the
    // full record.
    EXPECT_NE(errors().find(std::string("Fresh save of this version \n") + kFreshRecord),
              std::string::npos);
    EXPECT_FALSE(store_->hasPendingChanges()) << "the record must be flushed to disk";
}

// Every old key gets a value that differs from the fresh record, except the snow and christmas
// portals, which match it. The stored record with 5 berries must lose against the old key's 321.
TEST_F(SavedStateTest, OldSaveIsMigratedAndOldKeysRemoved) {
    store_->setInt("Berries", 321);
    store_->setFloat("HighestFans", 1234.5f);
    store_->setInt("IsLeftHanded", 1);
    store_->setInt("Tutorial", 1);
    store_->setInt("playerAge", 12);
    store_->setInt("SelectedPlayerIndex", 3);
    store_->setInt("Unlocked_NightPortal", 1);
    store_->setInt("Unlocked_SnowPortal", 0);
    store_->setInt("Unlocked_HalloweenPortal", 1);
    store_->setInt("Unlocked_ChristmasPortal", 1);
    // The three named entries become the levels 4, 2 and 7. The fourth has no name, and its level
    // 9 must not show up in the result.
    store_->setString(
        "PowerUp",
        R"({"powerUps":[{"pName":"m","level":4},{"pName":"f","level":2},{"pName":"s","level":7},{"level":9}]})");
    store_->setString("PlayerData", "{\"Berries\":5}");  // the old keys win over a stored record

    BackendManager& m = boot();
    const PlayerData& r = m.playerData;
    EXPECT_EQ(r.Berries, 321);
    EXPECT_FLOAT_EQ(r.HighestFans, 1234.5f);
    EXPECT_TRUE(r.IsLeftHanded);
    EXPECT_TRUE(r.IsTutorialDone);
    EXPECT_EQ(r.playerAge, 12);
    EXPECT_EQ(r.SelectedPlayerIndex, 3);
    EXPECT_TRUE(r.isNightPortalUnloked);
    EXPECT_FALSE(r.isSnowPortalUnloked);
    EXPECT_TRUE(r.isHalloweenPortalUnloked);
    EXPECT_TRUE(r.isChristmasPortalUnloked);
    EXPECT_EQ(r.PowerupLevels, (std::vector<int>{4, 2, 7}));
    EXPECT_EQ(r.MissionNumber, 0);
    // A migrated record starts with all eleven entries false, unlike a fresh one, whose first
    // entry is true.
    EXPECT_EQ(r.HooflingLockStatus, std::vector<bool>(11, false));
    for (const char* key : {"Berries", "HighestFans", "IsLeftHanded", "Tutorial", "playerAge",
                            "SelectedPlayerIndex", "Unlocked_NightPortal", "Unlocked_SnowPortal",
                            "Unlocked_HalloweenPortal", "Unlocked_ChristmasPortal"})
        EXPECT_FALSE(store_->hasKey(key)) << key;
    // PowerUp is the one old key that stays in the store, although its levels were copied into the
    // record.
    EXPECT_TRUE(store_->hasKey("PowerUp"));
    EXPECT_NE(store_->getString("PlayerData").find("\"Berries\":321"), std::string::npos);
    EXPECT_NE(errors().find("Found save of previous version \n"), std::string::npos);

    // The next start reads the migrated record.
    engine::log::clearCapture();
    // This replaces the world that m and r point into, so neither may be used from here on. The
    // capture was cleared first, so the message found must come from this start.
    boot();
    EXPECT_NE(errors().find("Found Previous save of this version \n"), std::string::npos);
}

TEST_F(SavedStateTest, CurrentSaveIsReadAndNothingWritten) {
    // The record leaves out most members, has only two lock entries and carries an unknown member,
    // which must not make it unreadable.
    store_->setString(
        "PlayerData",
        R"({"Berries":77,"MissionNumber":4,"HooflingLockStatus":[true,true],"Extra":1})");
    // Writes out the seeded value, so that a pending change at the end could only come from the
    // start itself.
    store_->flush();
    BackendManager& m = boot();
    EXPECT_EQ(m.playerData.Berries, 77);
    EXPECT_EQ(m.playerData.MissionNumber, 4);
    EXPECT_TRUE(m.playerData.isChristmasPortalUnloked) << "missing members keep constructor values";
    ASSERT_EQ(m.playerData.HooflingLockStatus.size(), 11u) << "short unlock lists are padded";
    EXPECT_TRUE(m.playerData.HooflingLockStatus[1]);
    EXPECT_FALSE(store_->hasPendingChanges());
}

// The text breaks off after a comma and so is not valid JSON. It must be kept unchanged under its
// own key, because PlayerData itself is replaced by the fresh record.
TEST_F(SavedStateTest, MalformedRecordIsKeptAsideAndGameStartsFresh) {
    store_->setString("PlayerData", "{\"Berries\":12,");
    boot();
    EXPECT_EQ(store_->getString("PlayerData.unreadable"), "{\"Berries\":12,");
    EXPECT_EQ(store_->getString("PlayerData"), kFreshRecord);
    EXPECT_NE(errors().find("unreadable"), std::string::npos);
}

TEST_F(SavedStateTest, HighestFansOnlyRises) {
    boot();
    Constants& c = Constants::Instance();
    EXPECT_TRUE(c.SaveHighestFans(100));
    // Taken after the accepted value, to show that the two refused calls leave the stored text as
    // it was.
    const std::string after = store_->getString("PlayerData");
    EXPECT_FALSE(c.SaveHighestFans(100)) << "an equal value is not a new best";
    EXPECT_FALSE(c.SaveHighestFans(50));
    EXPECT_EQ(store_->getString("PlayerData"), after);
    EXPECT_FLOAT_EQ(c.GetHighestFans(), 100);
}

TEST_F(SavedStateTest, PortalFlagsAndSettersSaveAtOnce) {
    boot();
    Constants& c = Constants::Instance();
    EXPECT_FALSE(c.isPortalUnlocked(Constants::portals::Snow));
    c.SetPortalUnlocked(Constants::portals::Snow);
    EXPECT_NE(store_->getString("PlayerData").find("\"isSnowPortalUnloked\":true"),
              std::string::npos);
    // A number beyond the record's four portals reads as locked.
    EXPECT_FALSE(c.isPortalUnlocked(static_cast<Constants::portals>(9)));
    c.SetTotalBerries(42);
    EXPECT_NE(store_->getString("PlayerData").find("\"Berries\":42"), std::string::npos);
    // The setters flush by themselves, so their callers need not.
    EXPECT_FALSE(store_->hasPendingChanges());
}

TEST_F(SavedStateTest, TabletTestMeasuresOnceAndCaches) {
    Constants& c = Constants::Instance();
    EXPECT_FALSE(c.isTablet());  // 1080 x 1920 at 480 dpi: about 4.6 inches
    // The diagonal is sqrt(1080² + 1920²), about 2203 pixels, and 2203 / 480 gives 4.59.
    EXPECT_NEAR(c.diagonalInches, 4.59f, 0.01f);
    // This screen has a diagonal of 2560 pixels, and 2560 / 132 is about 19.4 inches. Bind does
    // not drop the cached diagonal, so the answer changes only after it is set to 0, which means
    // not yet measured.
    c.Bind(store_.get(), [] { return ScreenMetrics{2048, 1536, 132}; });
    EXPECT_FALSE(c.isTablet()) << "answered from the cached diagonal";
    c.diagonalInches = 0;
    EXPECT_TRUE(c.isTablet());
}

// Within one step the second manager's whole object must be gone, not just its component, while
// instance still points to the first.
TEST_F(SavedStateTest, SecondManagerRemovesItself) {
    BackendManager& first = boot();
    auto& other = world_->createObject("BackendManager2");
    other.addComponent<BackendManager>();
    engine::HeadlessDriver(*world_).step();
    EXPECT_EQ(BackendManager::instance, &first);
    EXPECT_EQ(world_->find("BackendManager2"), nullptr);
}

}  // namespace
}  // namespace zoomaloo
