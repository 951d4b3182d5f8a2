// Runs the real zoomaloo binary headless on the engine demo, with a temporary data folder and a
// script, and reads the JSON dump it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/capture/image_codec.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Returns the whole file as it is, byte for byte. A file that can't be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives a test its own folder and runs the binary with that folder as working directory. Scripts,
// dumps and recordings can therefore be named relatively in the arguments and found again through
// path. Runs within one test share the data folder "data" unless they name another.
class HeadlessRun : public ::testing::Test {
  protected:
    // The process id and test name keep tests that run at the same time apart. Clearing the folder
    // first removes what an earlier process with the same id may have left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("zoomaloo_app_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // A failed test keeps its folder, so the script, the dump and stderr.txt can still be
        // looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    void writeScript(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
    }

    // Runs the binary with `args`; returns its exit code and keeps its stderr in stderr_.
    int run(const std::string& args, const std::string& dataDir = "data") {
        const fs::path err = path("stderr.txt");
        // The paths are quoted but args is not, so the shell splits it into separate words. The
        // stderr file is overwritten on each call, so stderr_ holds the output of the latest run.
        const std::string cmd = std::string("cd '") + dir_.string() + "' && '" + ZOOMALOO_BINARY +
                                "' --headless --log-level warn --data-dir '" +
                                path(dataDir).string() + "' " + args + " 2> '" + err.string() +
                                "' > /dev/null";
        const int status = std::system(cmd.c_str());
        stderr_ = readFile(err);
        // system returns a wait status, not an exit code. Without a normal exit there is no code
        // to read, and -1 equals none of the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Json dump(const std::string& name) const { return Json::parse(readFile(path(name))); }

    fs::path dir_;
    std::string stderr_;
};

// One command a line: the time in seconds, the command, its arguments. The DisplayName line checks
// that a string value runs to the end of the line, with its spaces and a '#' that doesn't start a
// comment there. Doomed is set at 0 and deleted at 1, so that its absence from the dump proves the
// delete.
constexpr const char* kDemoScript = R"(# the demo's play button and the store
0 set-int Berries 42
0 set-float Music 0.25
0 set-string DisplayName Hoof the # great
0 set-int Doomed 1
0.5 click PlayButton
0.75 click UiDemoCanvas/Controls/PlayButton
1 delete Doomed
1 tap
1.25 pointer 640 200 down
1.3 pointer 650 210 up
1.5 key Space down
1.6 key Space up
1.75 call Button Click
1.8 call ParticleSystem Emit 5
)";

TEST_F(HeadlessRun, ScriptedDemoRunDumpsSceneStoreAndClickEffects) {
    writeScript("s.txt", kDemoScript);
    ASSERT_EQ(run("--demo --script s.txt --until 2 --dump out.json"), 0) << stderr_;
    const Json d = dump("out.json");
    EXPECT_EQ(d["scene"], "Demo");
    EXPECT_TRUE(d["status"].is_null());
    EXPECT_NEAR(d["time"].get<double>(), 2.0, 1e-4);
    // 2 s in 120 frames: the headless run steps at a fixed 60 frames a second, whatever the speed
    // of the machine.
    EXPECT_EQ(d["frame"], 120);
    EXPECT_EQ(d["store"]["Berries"], 42);
    EXPECT_FLOAT_EQ(d["store"]["Music"].get<float>(), 0.25f);
    EXPECT_EQ(d["store"]["DisplayName"], "Hoof the # great");
    EXPECT_FALSE(d["store"].contains("Doomed"));
    // Clicks by name, by path and through the button's operation, counted by the status text.
    const auto& text = d["objects"]["Status"]["components"]["Text"]["text"];
    EXPECT_NE(text.get<std::string>().find("Clicked"), std::string::npos) << text;
    // The count stands between markup tags. Including the brackets keeps a count such as 13 or 30
    // from matching.
    EXPECT_NE(text.get<std::string>().find(">3<"), std::string::npos) << text;
    EXPECT_TRUE(d["objects"]["Status"]["active"].get<bool>());
    EXPECT_EQ(d["objects"]["Status"]["position"].size(), 3u);
    // The tap, the press on no control and Space each made the demo's Hoofling jump; the two
    // clicks on the button did not.
    const auto& jumper = d["objects"]["Jumper"]["components"]["DemoJumper"];
    EXPECT_EQ(jumper["jumps"], 3) << jumper;
    // The last jump comes from Space at 1.5 s, which is 90 frames in; the jump is counted in the
    // frame after.
    EXPECT_EQ(jumper["lastJumpFrame"], 91) << jumper;
    // Objects sharing a name are listed together.
    EXPECT_TRUE(d["objects"]["Crate"].is_array());
    EXPECT_EQ(d["log"].size(), 0u) << d["log"];
}

TEST_F(HeadlessRun, StoreEditsPersistIntoTheNextRun) {
    // The second edit is made at 3 s of a run that ends at 4, so edits made well after the start
    // must be saved too.
    writeScript("a.txt", "0 set-int Berries 7\n3 set-string Late yes\n");
    ASSERT_EQ(run("--demo --script a.txt --until 4"), 0) << stderr_;
    // Has no script and uses the same data folder, so the values in its dump can only come from
    // the store the first run left.
    ASSERT_EQ(run("--demo --until 0.5 --dump b.json"), 0) << stderr_;
    const Json d = dump("b.json");
    EXPECT_EQ(d["store"]["Berries"], 7);
    EXPECT_EQ(d["store"]["Late"], "yes");
}

TEST_F(HeadlessRun, DumpCommandListsTheNamedObjectsOnly) {
    // A command due at the end time still runs.
    writeScript("s.txt", "1 dump part.json Status NoSuchThing\n");
    ASSERT_EQ(run("--demo --script s.txt --until 1"), 0) << stderr_;
    const Json d = dump("part.json");
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-4);
    // Both requested names get an entry. The unknown one is listed as null instead of being
    // dropped, so a reader can tell "not there" from "not asked for".
    ASSERT_EQ(d["objects"].size(), 2u);
    EXPECT_TRUE(d["objects"]["Status"].contains("components"));
    EXPECT_TRUE(d["objects"]["NoSuchThing"].is_null());
}

TEST_F(HeadlessRun, ScreenshotWritesAPngOfTheFrame) {
    writeScript("s.txt", "0.5 screenshot shots/frame.png\n");
    // Without --until the run has to end by itself once the script is done, because run waits for
    // the binary to exit.
    ASSERT_EQ(run("--demo --script s.txt"), 0) << stderr_;
    // Nothing in the test creates the folder shots, so the game has to make it before writing the
    // image.
    const auto image = engine::loadImage(path("shots/frame.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
}

// Script faults stop the run with exit code 2 and a message naming the line.
TEST_F(HeadlessRun, ScriptErrorsExitWithCodeTwo) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    for (const Case& c :
         {Case{"0.5 click NoSuchButton\n", "no button 'NoSuchButton'"},
          Case{"0.5 click Row01\n", "no button 'Row01'"},
          Case{"0.5 jump\n", "unknown command 'jump'"},
          Case{"0.5 call NoSuchComponent Go\n", "no active component"},
          Case{"0.5 call Button Explode\n", "has no operation 'Explode'"},
          Case{"0.5 call ParticleSystem Emit many\n", "cannot read argument"},
          Case{"0.5 key NoSuchKey down\n", "unknown key"},
          Case{"0.5 set-field Nobody DemoJumper jumps 1\n", "no object 'Nobody'"},
          Case{"0.5 set-field Jumper Engine jumps 1\n", "has no component Engine"},
          Case{"0.5 set-field Jumper DemoJumper hops 1\n", "has no field hops"},
          Case{"0.5 set-field Jumper DemoJumper jumps lots\n", "needs a whole number"}}) {
        writeScript("bad.txt", c.script);
        // The dump is requested here so that its absence can be checked below: a script fault ends
        // the run before the dump at the end is written.
        EXPECT_EQ(run("--demo --script bad.txt --until 2 --dump bad.json"), 2) << c.script;
        EXPECT_NE(stderr_.find(c.mentions), std::string::npos) << c.script << stderr_;
        EXPECT_NE(stderr_.find("line 1"), std::string::npos) << stderr_;
        EXPECT_FALSE(fs::exists(path("bad.json"))) << c.script;
    }
}

// A field set by the script is what the game goes on from, and the recording keeps the command.
TEST_F(HeadlessRun, SetFieldChangesTheLiveComponent) {
    // The jump count is replaced at 0.5 s and the tap at 1 s adds one to it, giving 41. The expect
    // at 1 s stands before the tap with the same time, so it still reads 40.
    writeScript("s.txt",
                "0.5 set-field Jumper DemoJumper jumps 40\n"
                "0.5 set-field Jumper DemoJumper jumpSpeed 0\n"
                "1 expect field Jumper DemoJumper jumps 40\n"
                "1 tap\n"
                "1.5 expect field Jumper DemoJumper jumps 41\n");
    ASSERT_EQ(run("--demo --script s.txt --until 2 --dump a.json --record rec.txt"), 0) << stderr_;
    EXPECT_NE(readFile(path("rec.txt")).find("set-field Jumper DemoJumper jumps 40"),
              std::string::npos);
    const Json jumper = dump("a.json")["objects"]["Jumper"]["components"]["DemoJumper"];
    EXPECT_EQ(jumper["jumps"], 41);
    EXPECT_EQ(jumper["jumpSpeed"], 0.0);
}

TEST_F(HeadlessRun, FailedExpectationExitsWithCodeOne) {
    writeScript("ok.txt", "0 set-int Berries 3\n1 expect store Berries 3\n1 expect scene Demo\n");
    EXPECT_EQ(run("--demo --script ok.txt"), 0) << stderr_;
    // A failed expectation gives code 1, distinct from the 2 of a faulty script, and the message
    // reports the value actually found.
    writeScript("no.txt", "0 set-int Berries 3\n1 expect store Berries 4\n");
    EXPECT_EQ(run("--demo --script no.txt"), 1);
    EXPECT_NE(stderr_.find("Berries is '3'"), std::string::npos) << stderr_;
}

// A bound on a number: '>' and '<' hold strictly, and a field on the wrong side fails the run.
TEST_F(HeadlessRun, ExpectedFieldBoundsCompareNumbers) {
    struct Case {
        const char* value;
        int code;
    };
    // The field is 40 when it is compared. ">39" and "<41" hold, while ">40" and "<40" fail
    // because equality doesn't count. A sign with no number after it counts as a failed
    // expectation, code 1, not as a script fault.
    for (const Case c : {Case{">39", 0}, Case{"<41", 0}, Case{">40", 1}, Case{"<40", 1},
                         Case{"40", 0}, Case{">", 1}, Case{">x", 1}}) {
        writeScript("b.txt", std::string("0.5 set-field Jumper DemoJumper jumps 40\n"
                                         "0.5 set-field Jumper DemoJumper jumpSpeed 0\n"
                                         "1 expect field Jumper DemoJumper jumps ") +
                                 c.value + "\n");
        EXPECT_EQ(run("--demo --script b.txt --until 2"), c.code) << c.value << stderr_;
    }
}

TEST_F(HeadlessRun, BadOptionsExitWithCodeTwo) {
    // missing.txt is never written, and the test's folder starts empty, so that case is a script
    // file that doesn't exist.
    for (const char* args : {"--frobnicate", "--until soon", "--until -1", "--device toaster",
                             "--log-level loud", "--script missing.txt", "--seed x"}) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_FALSE(stderr_.empty()) << args;
    }
}

TEST_F(HeadlessRun, SameSeedAndScriptGiveIdenticalDumps) {
    writeScript("s.txt", kDemoScript);
    // The runs use separate data folders, "a" and "b". The store outlives a run, so with a shared
    // folder the second run would start from the first one's values and the comparison would mean
    // nothing.
    ASSERT_EQ(run("--demo --seed 99 --script s.txt --until 3 --dump a.json", "a"), 0) << stderr_;
    ASSERT_EQ(run("--demo --seed 99 --script s.txt --until 3 --dump b.json", "b"), 0) << stderr_;
    // Compares the raw text, so key order and number formatting have to agree as well as the
    // values.
    EXPECT_EQ(readFile(path("a.json")), readFile(path("b.json")));
}

TEST_F(HeadlessRun, SecondStartReadsTheSoundsBackFromTheCache) {
    // Here the two runs share the data folder on purpose: the first fills the sound cache that the
    // second reads.
    ASSERT_EQ(run("--demo --until 0.5 --dump first.json"), 0) << stderr_;
    EXPECT_NE(readFile(path("data/zoomaloo.log")).find("sound clips rendered"), std::string::npos);
    ASSERT_EQ(run("--demo --until 0.5 --dump second.json"), 0) << stderr_;
    EXPECT_NE(readFile(path("data/zoomaloo.log")).find("sound clips from the cache"),
              std::string::npos);
    // Where the sounds came from must leave no trace in the game state.
    EXPECT_EQ(readFile(path("first.json")), readFile(path("second.json")));
}

TEST_F(HeadlessRun, RecordedRunReplaysToTheSameDump) {
    writeScript("s.txt", kDemoScript);
    ASSERT_EQ(
        run("--demo --seed 5 --script s.txt --until 2.5 --dump first.json --record rec.txt", "a"),
        0)
        << stderr_;
    const std::string recorded = readFile(path("rec.txt"));
    EXPECT_NE(recorded.find("click PlayButton"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("pointer 640 200 down"), std::string::npos) << recorded;
    // The script has no such command, only "key Space down". The recorder also writes the action
    // that the key triggered.
    EXPECT_NE(recorded.find("press MainAction key"), std::string::npos) << recorded;
    // No --until: the recording ends with its own quit.
    ASSERT_EQ(run("--demo --seed 5 --script rec.txt --dump again.json", "b"), 0) << stderr_;
    // The replay ran in a fresh data folder "b", so the store values in its dump must come from
    // the recording. The seed was given again on the command line.
    EXPECT_EQ(readFile(path("first.json")), readFile(path("again.json")));
}

}  // namespace

namespace {

// The game itself, once this build has it: the menu's play button starts a run, and the run is
// the same again from the same seed and input.
TEST_F(HeadlessRun, GameMenuPlayButtonLeavesTheMainMenu) {
    // The two expects at 9 s make the run fail with code 1 if the menu isn't up before the click
    // at 10 s. The taps come after the click, as input to the started run.
    writeScript("play.txt",
                "0 set-int Berries 5\n9 expect scene Game\n9 expect status MainMenu\n"
                "10 click PlayButton\n11 tap\n11.5 tap\n");
    ASSERT_EQ(run("--seed 3 --script play.txt --until 14 --dump a.json", "a"), 0) << stderr_;
    const Json d = dump("a.json");
    EXPECT_EQ(d["scene"], "Game");
    // Status is a string in the game, whereas the demo dumps null. The check must come first, as
    // null would also differ from "MainMenu" below.
    ASSERT_TRUE(d["status"].is_string());
    EXPECT_NE(d["status"], "MainMenu");
    ASSERT_EQ(run("--seed 3 --script play.txt --until 14 --dump b.json", "b"), 0) << stderr_;
    EXPECT_EQ(readFile(path("a.json")), readFile(path("b.json")));
}

}  // namespace

namespace {

// What the screenshot scripts rely on: a run put just short of 1000 m calls the boss bee.
TEST_F(HeadlessRun, SetFieldBringsTheBossBeeAtTheChosenDistance) {
    // The distance is set to 999, one short of the boss distance of 1000. A second later the run
    // has passed it, and the next boss distance has moved on to 2000. The first two expects
    // confirm the starting state, so a change to the game's values shows up there and not as a
    // missing boss.
    writeScript("boss.txt",
                "12 expect status GameInProgress\n"
                "12 expect field LevelManager LevelManager BossBeeDistance 1000\n"
                "12 set-field LevelManager LevelManager DistanceTraveled 999\n"
                "13 expect field LevelManager LevelManager BossBeeDistance 2000\n"
                "13 dump boss.json BossBee\n");
    // The script contains no click, so reaching GameInProgress by 12 s is left to --bot.
    ASSERT_EQ(run("--bot --seed 3 --script boss.txt"), 0) << stderr_;
    const Json d = dump("boss.json");
    // A name that isn't found is dumped as null and a shared name as an array, so this also proves
    // there is exactly one such object.
    ASSERT_TRUE(d["objects"]["BossBee"].is_object()) << d["objects"];
    EXPECT_TRUE(d["objects"]["BossBee"]["active"].get<bool>());
}

}  // namespace
