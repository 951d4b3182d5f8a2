/*
 * Tests sound playback, mostly without a device: the fixture's AudioSystem uses a silent backend
 * whose sounds end as the driver advances world time by 0.1 s a frame. Clips are built from
 * generated samples of known length, so a test can work out in which frame a sound must be over.
 * Playing returns a voice id, with 0 for a sound that did not start, and later calls use that id.
 * The last tests cover WAV images on their own and the real mixer on SDL's dummy driver.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/audio/synth_clips.h"
#include "engine/audio/wav_image.h"
#include "engine/core/headless_driver.h"
#include "engine/core/world.h"

#ifndef ZOO_SOURCE_DIR
// Used only when the build does not define the path; assets are then looked up from the working
// directory.
#define ZOO_SOURCE_DIR "."
#endif

namespace engine {
namespace {

// Samples are interleaved, so the count is frames times channels. The values form a ramp from
// -15000 to 14700 that repeats every 100 samples, well inside the 16-bit range.
std::vector<std::int16_t> tone(int frames, int channels = 1) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
    return s;
}

class SilentAudioTest : public ::testing::Test {
  protected:
    World world;
    // Four effect channels, a number the busy-channel test below depends on.
    AudioSystem& audio = world.addSystem<AudioSystem>(world, AudioSystem::Options{true, 4});
    HeadlessDriver driver{world, 0.1f};
    // Length is frames / rate, 22050 / 44100 = 0.5 s. These initialisers use the audio system, so
    // they must stay declared after it.
    const AudioClip* half = audio.clips().addPcm("half", tone(22050), 44100, 1);       // 0.5 s
    const AudioClip* music = audio.clips().addPcm("music", tone(44100, 2), 44100, 2);  // 1 s
};

TEST_F(SilentAudioTest, ClipsKnowTheirLength) {
    ASSERT_NE(half, nullptr);
    EXPECT_FALSE(audio.audible());
    EXPECT_NEAR(half->seconds, 0.5f, 1e-4f);
    EXPECT_NEAR(music->seconds, 1.0f, 1e-4f);
    EXPECT_EQ(audio.clips().find("half"), half);
    EXPECT_EQ(audio.clips().get("missing"), nullptr);  // logged once, nothing thrown
}

TEST_F(SilentAudioTest, OneShotsOverlapAndEndAfterTheirLength) {
    const VoiceId a = audio.playEffect(half);
    const VoiceId b = audio.playEffect(half, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.activeEffects(), 2);
    driver.runFrames(3);  // 0.3 s
    EXPECT_TRUE(audio.playing(a));
    driver.runFrames(3);  // 0.6 s
    EXPECT_FALSE(audio.playing(a));
    EXPECT_FALSE(audio.playing(b));
    // A stale id never matches the channel's next sound.
    const VoiceId c = audio.playEffect(half);
    EXPECT_TRUE(audio.playing(c));
    EXPECT_FALSE(audio.playing(a));
}

TEST_F(SilentAudioTest, EveryChannelBusyDropsTheSound) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(audio.playEffect(half, 1, true), 0u);
    EXPECT_EQ(audio.playEffect(half), 0u);
    audio.stopAll();
    EXPECT_NE(audio.playEffect(half), 0u);
}

TEST_F(SilentAudioTest, VolumesMultiplyAndApplyToPlayingSounds) {
    // The cast is valid only because the fixture opens the system with the silent backend.
    auto& silent = static_cast<SilentBackend&>(audio.backend());
    const VoiceId v = audio.playEffect(half, 0.5f, true);
    audio.setEffectsVolume(0.5f);
    // A voice plays at its own volume times effects times master: 0.5 * 0.5 = 0.25 here, then
    // 0.125 once master is halved, and 0.25 again when the voice itself goes to 1.
    EXPECT_FLOAT_EQ(silent.volumeOf(v), 0.25f);
    audio.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(silent.volumeOf(v), 0.125f);
    audio.setVoiceVolume(v, 1);
    EXPECT_FLOAT_EQ(silent.volumeOf(v), 0.25f);
    audio.setEffectsVolume(7);  // clamped
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1);
}

TEST_F(SilentAudioTest, MusicLoopsDucksAndRestores) {
    audio.setMusicVolume(0.8f);
    audio.playMusic(music, true);
    EXPECT_TRUE(audio.musicPlaying());
    driver.runFrames(30);  // 3 s of a 1 s loop
    EXPECT_TRUE(audio.musicPlaying());
    audio.duckMusic(0.25f, 1.0f);
    EXPECT_TRUE(audio.musicDucked());
    // Ducking scales the set music volume, 0.8 * 0.25 = 0.2, and leaves the setting itself for the
    // return to 0.8.
    EXPECT_FLOAT_EQ(audio.effectiveMusicVolume(), 0.2f);
    // Ducking runs on unscaled time: a paused game still gets its music back.
    world.time().setTimeScale(0);
    // Eleven frames are 1.1 s of unscaled time, just past the 1 s duck.
    driver.runFrames(11);
    EXPECT_FALSE(audio.musicDucked());
    EXPECT_FLOAT_EQ(audio.effectiveMusicVolume(), 0.8f);
    // Without a duration the duck has no end of its own, so it still holds after 5 s.
    audio.duckMusic(0.5f);  // until restored
    driver.runFrames(50);
    EXPECT_TRUE(audio.musicDucked());
    audio.restoreMusic();
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(SilentAudioTest, PauseAllHoldsTheClock) {
    const VoiceId v = audio.playEffect(half);
    audio.pauseAll(true);
    // Two seconds would outlast the 0.5 s clip four times over, so the voice survives only if its
    // clock stands still.
    driver.runFrames(20);
    EXPECT_TRUE(audio.playing(v));
    audio.pauseAll(false);
    driver.runFrames(6);
    EXPECT_FALSE(audio.playing(v));
}

TEST_F(SilentAudioTest, NullAndBadInputNeverCrash) {
    // The cast picks the overload that takes a clip, since playEffect also accepts a name.
    EXPECT_EQ(audio.playEffect(static_cast<const AudioClip*>(nullptr)), 0u);
    EXPECT_EQ(audio.playEffect("nothing"), 0u);
    audio.playMusic(nullptr);
    audio.stop(0);
    audio.stop(123456);
    audio.setVoiceVolume(99, 1);
    audio.pauseVoice(99, true);
    EXPECT_FALSE(audio.playing(0));
    EXPECT_EQ(audio.clips().loadFile("gone", "/nonexistent/file.wav"), nullptr);
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(audio.clips().addWav("junk", junk), nullptr);
    EXPECT_EQ(audio.clips().addPcm("empty", {}, 44100, 1), nullptr);
    // A rate of 0 gives no usable length, as seconds are frames divided by rate.
    EXPECT_EQ(audio.clips().addPcm("rate", tone(10), 0, 1), nullptr);
}

TEST_F(SilentAudioTest, LoadsWavFilesAndFolders) {
    const auto dir = std::filesystem::temp_directory_path() / "zoo_audio_test";
    std::filesystem::create_directories(dir / "sub");
    const auto wav = makeWavImage(tone(11025), 44100, 1);
    for (const char* name : {"a.wav", "sub/b.wav"}) {
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the folder is scanned.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
    }
    EXPECT_EQ(audio.clips().loadDirectory(dir), 2);
    // Clips are named by their path relative to the folder, without the extension, so files in
    // subfolders keep their prefix.
    ASSERT_NE(audio.clips().find("sub/b"), nullptr);
    EXPECT_NEAR(audio.clips().find("a")->seconds, 0.25f, 1e-3f);
    std::filesystem::remove_all(dir);
}

TEST_F(SilentAudioTest, AudioSourcePlaysStopsAndFollowsItsVolume) {
    GameObject& o = world.createObject("Speaker");
    // Set up while inactive, so that the enable which starts playback comes after the clip name
    // and loop flag are in place.
    o.setActive(false);
    auto& src = o.addComponent<AudioSource>();
    src.setClipName("half");
    src.setLoop(true);
    src.setPlayOnEnable(true);
    o.setActive(true);
    EXPECT_TRUE(src.isPlaying());
    driver.runFrames(20);
    EXPECT_TRUE(src.isPlaying());  // looping
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    src.setLoop(false);
    src.play();
    // A one-shot gets a voice beside the source's main sound, which makes two active effects.
    src.playOneShot(half, 0.5f);
    EXPECT_EQ(audio.activeEffects(), 2);
    src.setVolume(0.5f);
    o.setActive(false);  // disabling stops its own sound
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(SilentAudioTest, MusicSourceUsesTheMusicChannel) {
    GameObject& o = world.createObject("Music");
    auto& src = o.addComponent<AudioSource>();
    src.setMusic(true);
    src.setClip(music);
    src.setLoop(true);
    src.setVolume(0.6f);
    src.play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(audio.music(), music);
    // A music source writes its volume to the system's single music setting, so changing it is
    // heard on the music channel itself.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.6f);
    src.setVolume(0.1f);  // the lowered music of the revive screen
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.1f);
    src.stop();
    EXPECT_FALSE(audio.musicPlaying());
}

// The game's sounds are rendered from recipes at start-up and played by name.
TEST_F(SilentAudioTest, RenderedRecipesBecomeNamedClips) {
    const auto dir = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/sounds";
    if (!std::filesystem::exists(dir / "manifest.json")) GTEST_SKIP() << "no sound manifest";
    const int added = loadSoundRecipes(audio.clips(), dir, 1);
    // A lower bound, so adding recipes does not break the test.
    EXPECT_GT(added, 10);
    const AudioClip* jump = audio.clips().find("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_GT(jump->seconds, 0.01f);
    EXPECT_NE(audio.playEffect("jump"), 0u);
}

TEST(AudioSourceTest, WithoutAnAudioSystemDoesNothing) {
    World world;
    auto& src = world.createObject("o").addComponent<AudioSource>();
    src.setClipName("x");
    src.play();
    src.playOneShot(nullptr);
    src.setVolume(0.3f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(WavImageTest, HeaderDescribesTheSamples) {
    const auto wav = makeWavImage(tone(44100, 2), 44100, 2);
    // A 44-byte header, then 44100 frames of two channels at two bytes a sample.
    EXPECT_EQ(wav.size(), 44u + 44100u * 4u);
    EXPECT_NEAR(wavSeconds(wav), 1.0f, 1e-6f);
    // Keeps 88200 of the 176400 sample bytes, which is 22050 frames. The header still states the
    // full size, so the length must come from the bytes really present.
    std::vector<std::uint8_t> cut(wav.begin(), wav.begin() + 44 + 44100 * 2);
    EXPECT_NEAR(wavSeconds(cut), 0.5f, 1e-6f);  // a truncated file holds less
    EXPECT_EQ(wavSeconds(std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}), 0);
}

// The real mixer on SDL's dummy audio driver: no sound card needed.
TEST(MixerBackendTest, PlaysOnTheDummyDevice) {
    // SDL picks its driver when audio is initialised, so the variable has to be set before the
    // mixer opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerBackend::open(8, 44100, error);
    if (!mixer) GTEST_SKIP() << "no audio driver: " << error;
    const auto wav = makeWavImage(tone(44100), 44100, 1);
    const LoadedClip clip = mixer->loadWav(wav);
    ASSERT_TRUE(clip.error.empty()) << clip.error;
    EXPECT_NEAR(clip.seconds, 1.0f, 0.01f);
    const VoiceId v = mixer->playEffect(clip.handle, 0.5f, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(mixer->playing(v));
    // The music loops, so it cannot end by itself before the clip is freed below.
    const VoiceId m = mixer->playMusic(clip.handle, 1, true, 0.1f);
    EXPECT_TRUE(mixer->playing(m));
    mixer->pauseAll(true);
    mixer->pauseAll(false);
    mixer->stop(v, 0);
    EXPECT_FALSE(mixer->playing(v));
    // A handle of 0 marks a clip that could not be loaded.
    EXPECT_TRUE(mixer->loadWav(std::vector<std::uint8_t>{1, 2, 3}).handle == 0);
    mixer->freeClip(clip.handle);  // halts the music channel that plays it
    EXPECT_FALSE(mixer->playing(m));
}

}  // namespace
}  // namespace engine
