// Device events (here SDL key events pushed into the queue the App polls) are recorded with the
// times of the frames that saw them, and the recording replays to the same state.
#include "app/session.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fatal assertion needs a void function and leaves only this helper, so a refused event is
// reported while the calling test runs on. SDL_PushEvent gives 1 only when the event was queued.
void pushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(SessionRecording, DeviceEventsReplayToTheSameDump) {
    const fs::path dir = fs::temp_directory_path() / ("zoomaloo_rec_" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::Options first;
    first.headless = true;
    first.demo = true;
    first.logLevel = spdlog::level::err;
    first.dataDir = dir / "a";
    first.until = 2.0;
    first.dump = dir / "first.json";
    first.record = dir / "rec.txt";
    {
        app::Session s(first);
        ASSERT_EQ(s.start(), 0);
        while (s.world().time().frameCount() < 30 && s.step()) {
        }
        pushKey(SDL_KEYDOWN);  // seen by frame 31
        while (s.world().time().frameCount() < 45 && s.step()) {
        }
        pushKey(SDL_KEYUP);
        while (s.step()) {
        }
        ASSERT_EQ(s.finish(), 0);
    }
    // 1/60 stored as a float is about 0.01666666754, and thirty such steps add up to
    // 0.50000002608, which explains the odd digits expected for the press.
    const std::string recorded = readFile(first.record);
    // Frame 31 starts after 30 frames of 1/60 s.
    EXPECT_NE(recorded.find("0.5000000260770321 press MainAction key\n"), std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find(" release MainAction key\n"), std::string::npos) << recorded;

    app::Options replay = first;
    // A data folder of its own keeps anything the first run stored there from changing the replay.
    replay.dataDir = dir / "b";
    // With no time limit given, the end of the replay has to come from the recording.
    replay.until.reset();
    replay.script = first.record;
    // The recording is now the input, so it must not be named as output as well.
    replay.record.clear();
    replay.dump = dir / "again.json";
    {
        app::Session s(replay);
        ASSERT_EQ(s.start(), 0);
        while (s.step()) {
        }
        ASSERT_EQ(s.finish(), 0);
    }
    const std::string a = readFile(first.dump), b = readFile(replay.dump);
    EXPECT_NE(a.find("\"lastJumpFrame\": 31"), std::string::npos);
    EXPECT_EQ(a, b);
    // After a failed check the recording and both dumps stay on disk for comparison.
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
