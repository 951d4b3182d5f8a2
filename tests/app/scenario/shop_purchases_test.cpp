// The real game, headless, buying everything the shop sells with the exact price, one short and
// nothing at all: a purchase charges and grants together or does neither. Then the run after an
// upgrade publishes the new duration.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNightStatus =
    "PopupCanvas/StorePopup/Panel/StoreContent/ShopPages/Pages/PortalPage/PortalPanel/Portal_Night/"
    "Status";

class ShopScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zoomaloo_shop_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    int run(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd =
            "'" + std::string(ZOOMALOO_BINARY) + "' --headless --log-level warn --data-dir '" +
            (dir_ / "data").string() + "' --script '" + (dir_ / "script.txt").string() + "' 2> '" +
            err.string() + "' > /dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(err);
        std::stringstream s;
        s << in.rdbuf();
        stderr_ = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir_;
    std::string stderr_;
};

// One purchase tried three times: one berry (or sticker) short, with nothing, then with exactly
// the price; `before` sets the balance, `buy` the purchase, `after` checks what it granted.
std::string threeTries(double& t, const std::string& balanceCommand, int price,
                       const std::string& buy, const std::string& balanceCheck,
                       const std::string& grantedCheck, const std::string& notGrantedCheck) {
    std::ostringstream s;
    for (int balance : {price - 1, 0, price}) {
        s << t << " " << balanceCommand << " " << balance << "\n";
        t += 0.1;
        s << t << " " << buy << "\n";
        t += 0.1;
        const bool buys = balance == price;
        s << t << " " << balanceCheck << " " << (buys ? 0 : balance) << "\n";
        s << t << " " << (buys ? grantedCheck : notGrantedCheck) << "\n";
        t += 0.1;
    }
    return s.str();
}

TEST_F(ShopScenario, EveryPurchaseChargesAndGrantsTogether) {
    const std::string berries = "set-field BackendManager BackendManager playerData.Berries";
    const std::string berriesAre = "expect field BackendManager BackendManager playerData.Berries";
    std::ostringstream s;
    s << "0 set-int IsPlayerNameSet 1\n"
         "0 set-int SelectedHooflingToPlay 0\n"
         "0 set-int ARTutorialDone 1\n"
         "8 set-field BackendManager BackendManager playerData.MissionNumber 4\n"
         "8 set-field BackendManager BackendManager playerData.IsTutorialDone true\n";
    double t = 8.2;
    // Upgrades: the magnet's level 1 costs 300.
    s << threeTries(
        t, berries, 300, "call PowerUpController UpgradePower 0", berriesAre,
        "expect field PowerUpController PowerUpController powerUps.powerUps[0].level 1",
        "expect field PowerUpController PowerUpController powerUps.powerUps[0].level 0");
    s << t << " expect field Constants Constants magnetTimer 9\n";
    t += 0.1;
    // The shop page: Luna (entry 3) from level 4 for 1,500 berries, bought means selected.
    s << t << " call MenuManager OpenStorePopup 1\n";
    t += 1.5;
    s << t << " set-field BackendManager BackendManager playerData.SelectedPlayerIndex 3\n";
    t += 0.1;
    s << t << " call ShopManager RecheckSelection\n";
    t += 0.1;
    s << threeTries(t, berries, 1500, "call ShopManager OnCharacterChanged", berriesAre,
                    "expect store SelectedHooflingToPlay 3",
                    "expect store SelectedHooflingToPlay 0");
    s << t << " expect store 3 1\n";
    // Buying selects, and the store slides out to show the Hoofling on the menu: open it again.
    s << t << " call MenuManager OpenStorePopup 1\n";
    t += 1.5;
    // The night portal from level 2 for 10,000; a second purchase is refused.
    s << threeTries(
        t, berries, 10000, "call ShopManager UnlockPortal 1", berriesAre,
        "expect field " + std::string(kNightStatus) + " Text text Unlocked",
        "expect field " + std::string(kNightStatus) + " Text text Unlocks after Level 2");
    s << t << " " << berries << " 10000\n";
    t += 0.1;
    s << t << " call ShopManager UnlockPortal 1\n";
    t += 0.1;
    s << t << " " << berriesAre << " 10000\n";
    t += 0.1;
    // The store: a reward box for 500 berries opens and pays once.
    s << t << " call MenuManager ActivateStorePanel\n";
    t += 1;
    s << threeTries(t, berries, 500, "call StoreManager BuyRewardBox", berriesAre,
                    "expect field StoreRewardBox/Panel/Reward MisteryBoxReward armed true",
                    "expect field StoreRewardBox/Panel/Reward MisteryBoxReward armed false");
    s << t << " call BoxOpening TapToOpen\n";
    t += 3.5;
    s << t << " expect field StoreRewardBox/Panel/Reward MisteryBoxReward armed false\n";
    s << t << " click StoreRewardBox/Panel/Reward/CollectButton\n";
    t += 0.5;
    // The sticker pack asks first.
    s << t << " set-int StickerCount 0\n";
    s << t + 0.1 << " call StoreManager BuyStickers\n";
    s << t + 0.2 << " expect store StickerCount 0\n";
    s << t + 0.3 << " call StoreManager ConfirmBuyStickers\n";
    s << t + 0.4 << " expect store StickerCount 500\n";
    t += 0.5;
    s << t << " call MenuManager OpenStorePopup 0\n";
    t += 1;
    // The character screen: Sunny (entry 7) for 40 stickers, unlocked means selected.
    s << t << " click HooflingsButton\n";
    t += 1;
    s << t << " call HooflingSelection SelectHoofling 7\n";
    t += 0.1;
    s << threeTries(t, "set-int StickerCount", 40,
                    "call HooflingSelection UnlockARHooflingsOnSticker",
                    "expect store StickerCount", "expect store SelectedHooflingToPlay 7",
                    "expect store SelectedHooflingToPlay 3");
    s << t << " expect store 7 1\n";
    t += 0.1;
    // The AR preview of Zebby (entry 5, locked) for 1,500 berries, paid once.
    s << t << " click ShopCanvas/PurchaseSuccssesPopUp/Panel/OkButton\n";
    t += 0.5;
    s << t << " call HooflingSelection SelectHoofling 5\n";
    t += 0.1;
    s << threeTries(t, berries, 1500, "call HooflingSelection OpenARModeOnBerries", berriesAre,
                    "expect field HooflingSelectionScreen HooflingSelection selectedIndex 5",
                    "expect field HooflingSelectionScreen HooflingSelection selectedIndex 5");
    t += 1;
    // The next run, after the scene is loaded again, keeps the upgraded duration.
    s << t << " call LevelManager GotoLevel Game\n";
    t += 4;
    s << t << " expect field Constants Constants magnetTimer 9\n";
    s << t << " expect store SelectedHooflingToPlay 7\n";
    s << t + 0.1 << " quit\n";
    EXPECT_EQ(run(s.str()), 0) << stderr_;
}

TEST_F(ShopScenario, AnOutOfRangeSelectionPlaysHoofling0) {
    EXPECT_EQ(run("0 set-int SelectedHooflingToPlay 99\n"
                  "9 expect store SelectedHooflingToPlay 0\n"
                  "9.1 quit\n"),
              0)
        << stderr_;
    EXPECT_NE(stderr_.find("SelectedHooflingToPlay"), std::string::npos) << stderr_;
}

}  // namespace
