/*
 * Renders small recipes to 16-bit samples and checks what can be measured on them: length, level,
 * silence, balance and repeatability. Recipes go through the parser first, so the JSON keys and
 * the renderer are exercised together. Expected frame counts rest on a rate of 44100 per second
 * unless a recipe sets its own. Samples of a stereo buffer alternate left and right, and a frame
 * is one sample per channel.
 */
#include "engine/audio/synth/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/synth/recipe_parser.h"

namespace engine::synth {
namespace {

// ASSERT macros need a function returning void, so a failed parse is only recorded here and the
// test goes on with the recipe it got.
Recipe parsed(const char* json) {
    RecipeResult r = parseRecipe(json);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.recipe;
}

// Widening to int before taking the magnitude lets -32768 count as 32768, which 16 bits cannot
// hold.
int peakOf(const PcmBuffer& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

constexpr const char* kEveryFeature = R"({
    "channels": 2, "seed": 7, "peak": 0.8,
    "layers": [
      {"wave": "square", "duty": 0.3, "freq": 300, "freqEnd": 900, "length": 0.2,
       "lowpass": 2000, "lowpassEnd": 500, "resonance": 0.7, "pan": -0.5},
      {"wave": "noise", "start": 0.05, "length": 0.1, "highpass": 3000, "noiseColor": 0.5},
      {"wave": "saw", "arpeggio": ["C5", "E5", "G5"], "arpStep": 0.03, "detune": 0.2},
      {"wave": "sine", "freq": 200, "pitchDrop": {"semitones": 24, "time": 0.02},
       "vibrato": {"rate": 6, "depth": 1, "delay": 0.05}},
      {"wave": "triangle", "freq": "A5", "start": 0.3, "length": 0.05}
    ],
    "tracks": [{"instrument": {"wave": "square"}, "notes": "C5/0.25 -/0.25 E5+G5/0.5"}],
    "echo": {"delay": 0.07, "feedback": 0.4, "mix": 0.5}})";

TEST(Renderer, SameRecipeSameSamples) {
    const Recipe recipe = parsed(kEveryFeature);
    Renderer reused;
    const PcmBuffer a = reused.render(recipe);
    const PcmBuffer b = reused.render(recipe);  // scratch reuse must not leak between renders
    const PcmBuffer c = renderRecipe(recipe);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.samples, c.samples);
}

// The two recipes differ in the seed alone, so a difference in the samples must come from it.
TEST(Renderer, SeedChangesNoiseOnly) {
    Recipe one = parsed(R"({"seed": 1, "layers": [{"wave": "noise", "length": 0.1}]})");
    Recipe two = one;
    two.seed = 2;
    EXPECT_NE(renderRecipe(one).samples, renderRecipe(two).samples);
}

TEST(Renderer, LengthFollowsTheRecipe) {
    struct Case {
        const char* json;
        std::size_t frames;
        int channels;
    };
    // Frames are seconds times rate, whatever the channel count: 0.35 s gives 15435, 8 beats at
    // 120 per minute last 4 s and give 176400, and 3 beats at 60 give 132300, the trailing rest
    // included.
    const Case cases[] = {
        // Explicit duration wins.
        {R"({"duration": 0.5, "layers": [{"length": 2}]})", 22050, 1},
        // Otherwise the last release: start 0.1 + hold 0.2 + release 0.05.
        {R"({"layers": [{"start": 0.1, "length": 0.2, "env": {"r": 0.05}}]})", 15435, 1},
        // A loop lasts exactly its beats: 8 beats at 120 bpm.
        {R"({"channels": 2, "loop": true, "tempo": 120, "loopBeats": 8,
             "tracks": [{"instrument": {}, "notes": "C4/2"}]})",
         176400, 2},
        // Without loopBeats, a loop is as long as its longest track (3 beats at 60 bpm).
        {R"({"loop": true, "tempo": 60, "tracks": [{"instrument": {}, "notes": "C4 -/2"}]})",
         132300, 1},
        {R"({"sampleRate": 22050, "duration": 1, "layers": [{}]})", 22050, 1},
    };
    for (const Case& c : cases) {
        const Recipe recipe = parsed(c.json);
        const PcmBuffer pcm = renderRecipe(recipe);
        EXPECT_EQ(pcm.frames(), c.frames) << c.json;
        EXPECT_EQ(recipeFrames(recipe), c.frames) << c.json;
        EXPECT_EQ(pcm.channels, c.channels) << c.json;
        EXPECT_EQ(pcm.samples.size(), c.frames * static_cast<std::size_t>(c.channels)) << c.json;
    }
}

TEST(Renderer, EchoExtendsAOneShot) {
    const Recipe dry = parsed(R"({"layers": [{"length": 0.1}]})");
    const Recipe wet =
        parsed(R"({"layers": [{"length": 0.1}], "echo": {"delay": 0.1, "feedback": 0.5}})");
    // 4410 frames are 0.1 s, one echo delay. The tail must be longer than that, as repeats at
    // feedback 0.5 halve and go on past the first one.
    EXPECT_GT(renderRecipe(wet).frames(), renderRecipe(dry).frames() + 4410);
}

TEST(Renderer, NormalisesToThePeakWithoutClipping) {
    // Ten loud layers on top of each other would clip many times over without normalisation.
    std::string layers;
    for (int i = 0; i < 10; ++i) {
        layers += std::string(i ? "," : "") + R"({"wave": "square", "volume": 4, "freq": )" +
                  std::to_string(200 + i) + R"(, "length": 0.3})";
    }
    for (float peak : {0.25f, 0.9f, 1.0f}) {
        Recipe recipe = parsed(("{\"layers\": [" + layers + "]}").c_str());
        recipe.peak = peak;
        const PcmBuffer pcm = renderRecipe(recipe);
        // For 0.25 the target is 8191.75; two steps of slack cover rounding to whole samples.
        EXPECT_NEAR(peakOf(pcm), peak * 32767.0f, 2.0f) << peak;
        EXPECT_LE(peakOf(pcm), 32767);
    }
}

TEST(Renderer, OneShotsFadeInAndOut) {
    // A square wave starts at full level; the edge fades keep the ends from clicking.
    const PcmBuffer pcm = renderRecipe(parsed(R"({"duration": 0.2,
        "layers": [{"wave": "square", "length": 1, "env": {"a": 0.001, "s": 1}}]})"));
    ASSERT_GT(pcm.frames(), 1000u);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
    // Ten samples are about 0.23 ms; the level there must still be under a quarter of full scale.
    EXPECT_LT(std::abs(pcm.samples[10]), 32767 / 4);
    EXPECT_LT(std::abs(pcm.samples[pcm.samples.size() - 10]), 32767 / 4);
    EXPECT_GT(peakOf(pcm), 32767 / 2);
}

TEST(Renderer, LoopTailsWrapToTheStart) {
    // The last note rings past the loop's end; a seamless loop hears that ring at its start.
    const PcmBuffer pcm = renderRecipe(parsed(R"({"loop": true, "tempo": 120, "loopBeats": 4,
        "tracks": [{"instrument": {"wave": "sine", "env": {"a": 0.001, "s": 1, "r": 0.4}},
                    "notes": "-/3 A4/1"}]})"));
    // Four beats at 120 per minute are 2 s. The note fills the last beat, from frame 66150, and
    // its 0.4 s release runs 17640 frames past the end.
    ASSERT_EQ(pcm.frames(), 88200u);
    int startLevel = 0;
    for (std::size_t i = 0; i < 2000; ++i)
        startLevel = std::max(startLevel, std::abs(int{pcm.samples[i]}));
    EXPECT_GT(startLevel, 1000);
    // ...and the silent middle of the loop stays silent.
    int middleLevel = 0;
    // This range lies after the wrapped release has ended at 17640 and before the note starts at
    // 66150.
    for (std::size_t i = 30000; i < 60000; ++i)
        middleLevel = std::max(middleLevel, std::abs(int{pcm.samples[i]}));
    EXPECT_EQ(middleLevel, 0);
}

TEST(Renderer, PanMovesStereoVoices) {
    const PcmBuffer pcm = renderRecipe(
        parsed(R"({"channels": 2, "layers": [{"wave": "sine", "pan": -1, "length": 0.2}]})"));
    long long left = 0;
    long long right = 0;
    for (std::size_t f = 0; f < pcm.frames(); ++f) {
        left += std::abs(pcm.samples[2 * f]);
        right += std::abs(pcm.samples[2 * f + 1]);
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(right, left / 100);
}

TEST(Renderer, SilentRecipeStaysSilent) {
    // With no level to scale up to the peak, a gain computed from a zero maximum must not turn
    // silence into noise.
    const PcmBuffer pcm = renderRecipe(parsed(R"({"layers": [{"volume": 0}]})"));
    EXPECT_EQ(peakOf(pcm), 0);
}

}  // namespace
}  // namespace engine::synth
