// The main menu's start-up decisions and the settings screen, in the real "Game" scene.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/core/game_manager.h"
#include "game/online/backend_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/alert_menu.h"
#include "game/shell/local_time.h"
#include "game/shell/menu_manager.h"
#include "game/shell/rate_us.h"
#include "game/shell/settings_screen.h"
#include "game/wordhunt/word_hunt_details.h"
#include "shell/scripted_clock.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

// Gives None when there is no game manager, so a comparison fails cleanly instead of reading
// through a null pointer.
GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

// Presses the button component directly, without going through pointer input. It returns void
// because gtest's ASSERT macros leave the function they stand in with a plain return.
void click(engine::World& world, const char* path) {
    engine::GameObject* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->press();
}

// A "Game" scene at a chosen local time, with the tutorial done so that the menu stays.
struct MenuAt {
    // The world comes before the clock because members are built in declaration order and the
    // clock takes the world.
    testing::GameWorld game;
    testing::ScriptedClock clock;
    explicit MenuAt(const char* name, const char* now = "2027-03-05T16:00:00")
        : game(name), clock(game.world(), now) {
        // A name is stored up front so that the name popup stays away. Tests that want the popup
        // set the flag back to 0 before they boot.
        game.store().setInt("IsPlayerNameSet", 1);
        game.store().setString("PlayerName", "Zoe");
    }
    // The order matters: the scene is loaded first, then the tutorial flag and the age are set,
    // and only then does half a second run in which the menu makes its start-up decisions. An age
    // of 12 keeps the birth date from being asked.
    void boot() {
        game.boot("Game");
        Constants::Instance().SetIsTutorialDone(true);
        Constants::Instance().SetPlayerAge(12);
        game.run(0.5);
    }
    // Usable only after a boot, since it reads through MenuManager::instance.
    RateUs& rate() { return *MenuManager::instance->rateusPopup; }
};

TEST(MainMenu, RatingReminderComesBackAfterMoreThanSixWholeDays) {
    struct Case {
        const char* last;
        bool shows;
    };
    // Noon 8 days before: 7 whole days and 12 hours before today's midnight; 7 days before: 6
    // days and 12 hours.
    const Case cases[] = {{"2027-02-25T12:00:00", true}, {"2027-02-26T12:00:00", false}};
    for (const Case& c : cases) {
        MenuAt m("rate_reminder");
        // The store holds the time as the decimal text of its binary ticks, so the case's date is
        // converted the same way.
        const std::string last = std::to_string(LocalTime::parse(c.last)->binaryTicks());
        m.game.store().setString("LastRatePopupTime", last);
        m.boot();
        EXPECT_EQ(MenuManager::instance->canShowRatePopup, c.shows) << c.last;
        EXPECT_EQ(m.rate().shown(), c.shows) << c.last;
        // The stored time is rewritten exactly when the popup shows. A start without the popup
        // must leave it alone, or the wait would begin again at every launch.
        EXPECT_EQ(m.game.store().getString("LastRatePopupTime") != last, c.shows) << c.last;
    }
}

TEST(MainMenu, TheFifthDeathAsksForARatingOnceAndNotOnADirectStart) {
    {
        MenuAt m("rate_deaths");
        m.game.store().setInt("CharacterFirstDie", 5);
        m.boot();
        EXPECT_TRUE(m.rate().shown());
        // Asking moves the counter from 5 to 6.
        EXPECT_EQ(m.game.store().getInt("CharacterFirstDie", 0), 6);
        // The death counter comes back to 5 after a later scene load's fifth death: the request
        // is not repeated (only the weekly reminder asks again).
        click(m.game.world(), "PopupCanvas/RateUsPopup/Panel/LaterButton");
        m.game.store().setInt("CharacterFirstDie", 5);
        // A second load over the same store: the counter reads 5 again, so it must be something
        // other than the counter that holds the request back.
        m.game.boot("Game");
        m.game.run(0.5);
        EXPECT_FALSE(MenuManager::instance->rateusPopup->shown());
    }
    {
        MenuAt m("rate_direct");
        m.game.store().setInt("CharacterFirstDie", 5);
        m.game.boot("Game");
        // Set after the load but before any frames run, so that the menu sees it when it decides.
        // The counter then stays at 5, where a shown request would have made it 6.
        MenuManager::shouldStartDirectly = true;
        m.game.run(0.5);
        EXPECT_FALSE(m.rate().shown());
        EXPECT_EQ(m.game.store().getInt("CharacterFirstDie", 0), 5);
    }
}

TEST(MainMenu, NameAndBirthDatePopupsNeedAServerAndFollowTheRules) {
    MenuAt m("name_popup");
    m.game.store().setInt("IsPlayerNameSet", 0);
    // A stored server URL is enough for the popup to open; no backend object exists in this test.
    m.game.store().setString("BackendServerUrl", "http://127.0.0.1:9");
    m.boot();
    MenuManager& menu = *MenuManager::instance;
    ASSERT_TRUE(menu.ChangeNamePopup->activeSelf());
    // Two characters fail on length. The next name has three and fails on its space, while "Zoe",
    // also three, passes both checks and gets as far as the missing connection.
    menu.UpdateUserName("ab");
    EXPECT_EQ(menu.namePlaceholderText->text(), "Name is too short");
    menu.UpdateUserName("a b");
    EXPECT_EQ(menu.namePlaceholderText->text(), "Invalid Name");
    // No backend in this world: the player is told, the name is not taken on.
    menu.UpdateUserName("Zoe");
    EXPECT_EQ(menu.namePlaceholderText->text(), "No connection, try again");
    EXPECT_EQ(m.game.store().getInt("IsPlayerNameSet", 0), 0);
    // The backend's yes.
    menu.ChangeNameCallback(true, "Hoofrider");
    EXPECT_EQ(m.game.store().getInt("IsPlayerNameSet", 0), 1);
    EXPECT_EQ(m.game.store().getString("PlayerName"), "Hoofrider");
    // The icon has room for a short form: the nine letters of "Hoofrider" become the first six and
    // three dots.
    EXPECT_EQ(menu.PlayerNameOnLBIcon->text(), "Hoofri...");
    EXPECT_EQ(Constants::Instance().playerAge(), 12) << "the hidden dropdowns set no age";
}

// Each refusal of a name is shown by its own text, in red, with the field emptied.
TEST(MainMenu, TheNamePopupShowsEachRefusalsOwnText) {
    MenuAt m("name_refusals");
    m.game.store().setInt("IsPlayerNameSet", 0);
    m.game.store().setString("BackendServerUrl", "http://127.0.0.1:9");
    m.boot();
    MenuManager& menu = *MenuManager::instance;
    for (const char* problem : {"Name already taken", "Name not allowed",
                                "Too many tries, wait a moment", "No connection, try again"}) {
        // The field is filled again for each refusal, so finding it empty afterwards shows that
        // this very callback cleared it.
        menu.nameText->setText("Zoe");
        menu.ChangeNameCallback(false, "Zoe", problem);
        EXPECT_EQ(menu.namePlaceholderText->text(), problem);
        EXPECT_EQ(menu.nameText->text(), "");
        EXPECT_TRUE(menu.ChangeNamePopup->activeSelf());
    }
    EXPECT_EQ(m.game.store().getInt("IsPlayerNameSet", 0), 0);
}

// Offline, the name goes through the backend manager's outbox: the popup closes with the name
// shown, and the flag waits for the server's yes.
TEST(MainMenu, ANameChosenOfflineWaitsInTheOutbox) {
    MenuAt m("name_offline");
    m.game.store().setInt("IsPlayerNameSet", 0);
    m.game.store().setString("BackendServerUrl", "http://127.0.0.1:9");
    m.boot();
    // Unlike in the tests above, a backend manager exists here, so the name is accepted with no
    // server reachable. It is added after the boot and given a few frames to start before the name
    // is entered.
    m.game.world().createObject("BackendManager").addComponent<BackendManager>();
    m.game.run(0.1);
    MenuManager& menu = *MenuManager::instance;
    ASSERT_TRUE(menu.ChangeNamePopup->activeSelf());
    menu.UpdateUserName("Hoofrider");
    m.game.run(0.1);
    EXPECT_TRUE(BackendManager::instance->DisplayNamePending());
    EXPECT_FALSE(menu.ChangeNamePopup->activeSelf());
    EXPECT_EQ(menu.PlayerNameOnLBIcon->text(), "Hoofri...");
    EXPECT_EQ(m.game.store().getString("PlayerName"), "Hoofrider");
    // The name itself is already stored, yet the flag stays 0 because no server has confirmed it.
    EXPECT_EQ(m.game.store().getInt("IsPlayerNameSet", 0), 0);
}

TEST(MainMenu, BirthDateRefusesImpossibleDatesAndStoresTheAge) {
    MenuAt m("birth_date");
    m.game.store().setString("BackendServerUrl", "http://127.0.0.1:9");
    // Boots by hand because MenuAt::boot() would set the age to 12, and then the birth date would
    // not be asked.
    m.game.boot("Game");
    Constants::Instance().SetIsTutorialDone(true);
    m.game.run(0.5);
    MenuManager& menu = *MenuManager::instance;
    ASSERT_TRUE(menu.ChangeNamePopup->activeSelf()) << "age 0: the birth date is asked";
    ASSERT_TRUE(menu.isJustEnteringAge);
    // 31 February: the alert, the age stays 0, the popup stays.
    menu.dropdown_Date->setValue(30);
    menu.dropdown_Month->setValue(1);
    menu.dropdown_Year->setValue(8);  // 2019
    // The empty name is no obstacle here, as the popup is only asking for the age.
    menu.UpdateUserName("");
    EXPECT_FALSE(menu.isValidDate);
    EXPECT_EQ(Constants::Instance().playerAge(), 0);
    EXPECT_TRUE(menu.alertMenu->gameObject().activeSelf());
    EXPECT_TRUE(menu.ChangeNamePopup->activeSelf());
    // 3 March 2017: ten years and two days.
    menu.dropdown_Date->setValue(2);
    menu.dropdown_Month->setValue(2);
    menu.dropdown_Year->setValue(10);  // 2017
    menu.UpdateUserName("");
    EXPECT_TRUE(menu.isValidDate);
    EXPECT_EQ(Constants::Instance().playerAge(), 10);
    EXPECT_FALSE(menu.ChangeNamePopup->activeSelf());
    // The store keeps the dropdown's position, 10, not the year 2017.
    EXPECT_EQ(m.game.store().getInt("DOB_yy", -1), 10);
}

TEST(MainMenu, EveryNewLevelFromTwoOnEarnsOneRewardBox) {
    MenuAt m("mystery_box");
    m.boot();
    MenuManager& menu = *MenuManager::instance;
    // The reached mission and the stored level to complete are both 3, which makes one box due.
    // Giving it moves the stored level on to 4, and that is what marks level 3 as paid.
    Constants::Instance().record().MissionNumber = 3;
    m.game.store().setInt("LevelToBeComplete", 3);
    const int before = m.game.store().getInt("MisteryCount", 0);
    engine::GameObject* screen = menu.MisteryBoxMain->parent();
    menu.MysteryBoxOn(screen);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(m.game.store().getInt("MisteryCount", 0), before + 1);
    EXPECT_EQ(m.game.store().getInt("LevelToBeComplete", 0), 4);
    // The mission is still 3 while the stored level is now 4, so no further box is due.
    menu.MysteryBoxOn(screen);
    EXPECT_EQ(m.game.store().getInt("MisteryCount", 0), before + 1) << "a second call does nothing";
}

TEST(MainMenu, ACompletedWordPaysItsOwnGiftOnce) {
    MenuAt m("word_gift");
    m.boot();
    WordHuntDetails& hunt = WordHuntDetails::of(m.game.world());
    ASSERT_FALSE(hunt.currentWordLetters.empty());
    // Taken before the letters are collected, so the check below also fails if collecting them
    // pays berries of its own.
    const int berries = Constants::Instance().TotalBerries();
    // A letter's enum value is its character code, so the cast gives the one-letter string that
    // CollectLetter() takes.
    for (const LetterInfo l : hunt.currentWordLetters)
        hunt.CollectLetter(std::string(1, static_cast<char>(l.letter)), m.game.store());
    ASSERT_TRUE(hunt.isHuntCompleted);
    // The gift is read before the payout, at index 0 for the first word, since completing a word
    // could move the hunt on to the next.
    const int gift = hunt.WordHuntRewardInfo[0].Berries;
    MenuManager& menu = *MenuManager::instance;
    engine::GameObject* screen = menu.WordHuntGiftBoxMain->parent();
    menu.IsWordHuntCompleted(screen);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(Constants::Instance().TotalBerries(), berries + gift)
        << "word 0's gift, not word 1's";
    // The word still counts as completed from the first call, so only a record of the payout can
    // stop a second gift.
    menu.IsWordHuntCompleted(screen);
    EXPECT_EQ(Constants::Instance().TotalBerries(), berries + gift);
}

TEST(SettingsScreen, FromTheMenuItPausesAndBackReturnsToTheMenu) {
    MenuAt m("settings_menu");
    m.boot();
    click(m.game.world(), "MenuCanvas/SettingsButton");
    m.game.frames(1);
    auto* screen = m.game.world().findObjectOfType<SettingsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(status(), GameStatus::Paused);
    EXPECT_EQ(m.game.world().time().timeScale(), 0);
    EXPECT_TRUE(screen->BackButton->activeSelf());
    // From the menu there is no run to resume, so Back takes the place of Resume. The panel also
    // sits at -75 here, against -50 when a run is paused.
    EXPECT_FALSE(screen->ResumeButton->activeSelf());
    EXPECT_FLOAT_EQ(
        screen->buttonPanel->getComponent<engine::RectTransform>()->anchoredPosition().y, -75);
    click(m.game.world(), "PauseCanvas/SettingScreen/Panel/ButtonPanel/BackButton");
    EXPECT_EQ(status(), GameStatus::MainMenu);
    EXPECT_EQ(m.game.world().time().timeScale(), 1);
}

TEST(SettingsScreen, APausedRunResumesAsItWasAndFocusLossStopsTime) {
    for (bool tutorial : {false, true}) {
        MenuAt m(tutorial ? "pause_tutorial" : "pause_run");
        m.boot();
        LevelManager& lm = *LevelManager::Instance;
        lm.PlayState();
        m.game.run(2);
        const GameStatus running =
            tutorial ? GameStatus::BeforeGameStart : GameStatus::GameInProgress;
        // The status is forced after two seconds of play, so both rounds pause from a known state
        // whatever the run has reached by itself.
        framework::GameManager::instance()->setStatus(running);
        // A run loses the focus; a tutorial run is paused by its pause button.
        if (tutorial) {
            lm.OpenSettingScreen();
        } else {
            m.game.world().sendApplicationFocus(false);
        }
        m.game.frames(2);
        auto* screen = m.game.world().findObjectOfType<SettingsScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_EQ(status(), GameStatus::Paused);
        // Read once the pause holds; the five seconds that follow must not add to it.
        const float distance = lm.DistanceTraveled;
        m.game.run(5);
        EXPECT_FLOAT_EQ(lm.DistanceTraveled, distance) << "paused for real";
        EXPECT_TRUE(screen->ResumeButton->activeSelf());
        EXPECT_TRUE(screen->HomeButton->activeSelf());
        EXPECT_FLOAT_EQ(
            screen->buttonPanel->getComponent<engine::RectTransform>()->anchoredPosition().y, -50);
        click(m.game.world(), "PauseCanvas/SettingScreen/Panel/ButtonPanel/ResumeButton");
        // Resuming has to bring back the status from before the pause. A fixed GameInProgress
        // would pass the first round and fail the tutorial one, which expects BeforeGameStart.
        EXPECT_EQ(status(), running) << (tutorial ? "a tutorial run resumes as itself" : "");
        EXPECT_EQ(m.game.world().time().timeScale(), 1);
    }
}

TEST(SettingsScreen, SlidersStoreTheVolumes) {
    MenuAt m("volumes");
    m.boot();
    // The screen has not been opened here, so the search passes true, unlike the searches made
    // while it is showing.
    auto* screen = m.game.world().findObjectOfType<SettingsScreen>(true);
    ASSERT_NE(screen, nullptr);
    engine::GameObject* music = screen->gameObject().find("Panel/SettingsPanel/MusicSlider");
    ASSERT_NE(music, nullptr);
    auto* slider = music->getComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "first start";
    slider->setValue(0.3f);
    // The fallback of -1 is no possible volume, so a value that was never stored cannot pass for
    // 0.3.
    EXPECT_FLOAT_EQ(m.game.store().getFloat("Music", -1), 0.3f);
}

TEST(SettingsScreen, TheSkipMissionShortcutNeedsADeveloperSession) {
    MenuAt m("hack");
    m.boot();
    auto* screen = m.game.world().findObjectOfType<SettingsScreen>(true);
    ASSERT_NE(screen, nullptr);
    // Set explicitly so that the outcome does not depend on how the test program was started.
    SettingsScreen::developerMode = false;
    const int level = Constants::Instance().record().MissionNumber;
    screen->hack_skipMission();
    EXPECT_EQ(Constants::Instance().record().MissionNumber, level);
    // Checked along with the mission number, so a shortcut that left the scene without changing
    // the mission would fail too.
    EXPECT_EQ(m.game.world().scenes().activeScene(), "Game");
}

// The --debug session is one world's: a second world in the same process stays without it.
TEST(SettingsScreen, ADeveloperSessionBelongsToItsWorld) {
    // Both worlds stay alive to the end, so the flag is compared between two live worlds and not
    // across a restart.
    MenuAt plain("hack_plain");
    MenuAt dev("hack_dev");
    {
        // The scope chooses which world's flag is read or written. Its block ends before the next
        // scope begins, so the two never overlap.
        const engine::WorldScope scope(dev.game.world());
        SettingsScreen::developerMode = true;
    }
    {
        const engine::WorldScope scope(plain.game.world());
        EXPECT_FALSE(SettingsScreen::developerMode.get());
    }
    // Back in the first scope's world, the flag must still be set after the other world was
    // current in between.
    const engine::WorldScope scope(dev.game.world());
    EXPECT_TRUE(SettingsScreen::developerMode.get());
}

}  // namespace
}  // namespace zoomaloo
