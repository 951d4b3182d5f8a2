/*
 * Feeds JSON text to the recipe parser and checks the result: either a filled recipe or an error
 * text. Good input shows how named instruments, inline keys and note strings are merged. Bad input
 * must be reported with a word that points at the culprit, and must leave no layers or tracks
 * behind. Input that is too large is refused at this stage as well.
 */
#include "engine/audio/synth/recipe_parser.h"

#include <gtest/gtest.h>

namespace engine::synth {
namespace {

TEST(ParseRecipe, ReadsLayersInstrumentsAndTracks) {
    const RecipeResult r = parseRecipe(R"({
        "name": "t", "channels": 2, "peak": 0.5, "tempo": 90, "loop": true, "loopBeats": 8,
        "instruments": {"lead": {"wave": "triangle", "volume": 0.3, "env": {"a": 0.01, "r": 0.2}}},
        "layers": [{"instrument": "lead", "wave": "saw", "freq": "A4", "freqEnd": 880,
                    "length": 0.2, "vibrato": {"rate": 5, "depth": 0.5}}],
        "tracks": [{"instrument": "lead", "gate": 0.5, "notes": ["C4 E4", "G4/2"]}],
        "echo": {"delay": 0.1, "feedback": 0.2, "mix": 0.3}})");
    ASSERT_TRUE(r.ok()) << r.error;
    const Recipe& recipe = r.recipe;
    EXPECT_EQ(recipe.channels, 2);
    EXPECT_TRUE(recipe.loop);
    ASSERT_EQ(recipe.layers.size(), 1u);
    // Inline keys override the named instrument; the rest comes from it.
    EXPECT_EQ(recipe.layers[0].inst.wave, Waveform::Saw);
    EXPECT_FLOAT_EQ(recipe.layers[0].inst.volume, 0.3f);
    EXPECT_FLOAT_EQ(recipe.layers[0].inst.env.release, 0.2f);
    EXPECT_FLOAT_EQ(recipe.layers[0].freq, 440.0f);
    EXPECT_FLOAT_EQ(recipe.layers[0].freqEnd, 880.0f);
    ASSERT_EQ(recipe.tracks.size(), 1u);
    EXPECT_EQ(recipe.tracks[0].inst.wave, Waveform::Triangle);
    // The two strings of the array join into one sequence: C4 and E4 from the first, G4 from the
    // second.
    EXPECT_EQ(recipe.tracks[0].notes.size(), 3u);
    EXPECT_FLOAT_EQ(recipe.echo.delay, 0.1f);
}

TEST(ParseRecipe, MalformedRecipesAreErrors) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each bad text is paired with a fragment its error must contain, so a case fails if the
    // parser refuses it for some unrelated reason. The tempo case holds 16 notes of 64 beats: 1024
    // beats at 20 per minute last 3072 seconds, hence "long".
    const Case cases[] = {
        {"{ not json", "JSON"},
        {"[]", "object"},
        {R"({"layers": []})", "nothing to play"},
        {R"({"layerz": []})", "layerz"},
        {R"({"layers": [{"wave": "piano"}]})", "wave"},
        {R"({"layers": [{"freq": "H4"}]})", "H4"},
        {R"({"layers": [{"freq": 5}]})", "freq"},
        {R"({"layers": [{"volume": "loud"}]})", "volume"},
        {R"({"layers": [{"env": {"a": 0}}]})", "'a'"},
        {R"({"layers": [{"env": {"attack": 0.1}}]})", "attack"},
        {R"({"layers": [{"length": 500}]})", "length"},
        {R"({"channels": 3, "layers": [{}]})", "channels"},
        {R"({"channels": 1.5, "layers": [{}]})", "channels"},
        {R"({"tracks": [{"notes": "C4"}]})", "instrument"},
        {R"({"tracks": [{"instrument": "nope", "notes": "C4"}]})", "nope"},
        {R"({"tracks": [{"instrument": {"wave": "sine"}, "notes": "C4 Z4"}]})", "Z4"},
        {R"({"tracks": [{"instrument": {"wave": "sine"}, "notes": 7}]})", "notes"},
        {R"({"loop": true, "layers": [{}]})", "loop"},
        {R"({"tempo": 20, "tracks": [{"instrument": {}, "notes": "C4/64*16"}]})", "long"},
        {R"({"echo": {"delay": 5}, "layers": [{}]})", "delay"},
    };
    for (const Case& c : cases) {
        const RecipeResult r = parseRecipe(c.json);
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.json << " -> " << r.error;
        // A caller that overlooks the error must find nothing half-parsed to play.
        EXPECT_TRUE(r.recipe.layers.empty() && r.recipe.tracks.empty()) << c.json;
    }
}

TEST(ParseRecipe, OversizedRecipesAreRefused) {
    std::string layers = "[";
    // An empty object is a valid layer made of defaults, so the number of layers is what gets this
    // refused.
    for (int i = 0; i < 300; ++i)
        layers += std::string(i ? "," : "") + "{}";
    EXPECT_FALSE(parseRecipe("{\"layers\": " + layers + "]}").ok());
    // 10000 short notes: a long loop of nothing useful, refused before anything is rendered.
    const RecipeResult many =
        parseRecipe(R"({"tempo": 400, "tracks": [{"instrument": {}, "notes": "C4/0.01*256 )" +
                    std::string(40, ' ') + R"("}]})");
    // One repeat of 256 is within the limit, and the 40 blanks after it add no notes.
    EXPECT_TRUE(many.ok()) << many.error;
    std::string notes;
    // 40 times 256 makes 10240 notes. At 0.01 beat each they last 102.4 beats, about 15 seconds at
    // tempo 400, so it is the count that is refused and not the duration.
    for (int i = 0; i < 40; ++i)
        notes += "C4/0.01*256 ";
    const RecipeResult tooMany = parseRecipe(
        R"({"tempo": 400, "tracks": [{"instrument": {}, "notes": ")" + notes + R"("}]})");
    EXPECT_FALSE(tooMany.ok());
    EXPECT_NE(tooMany.error.find("too many notes"), std::string::npos) << tooMany.error;
}

TEST(LoadRecipe, MissingFileIsAnError) {
    const RecipeResult r = loadRecipe("/nonexistent/zoo/recipe.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("recipe.json"), std::string::npos);
}

}  // namespace
}  // namespace engine::synth
