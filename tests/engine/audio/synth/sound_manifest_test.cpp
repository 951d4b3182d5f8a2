/*
 * Checks the step from a manifest to a bank of rendered clips, both on the sounds in the source
 * tree and on small manifests written for the purpose. The first group renders the real folder
 * once and lets its tests read the shared bank, so they must not change it. The others show that
 * bad manifest text is refused whole, while one bad recipe costs only its own clip.
 */
#include "engine/audio/synth/sound_manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace engine::synth {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/sounds";

class ShippedSounds : public ::testing::Test {
  protected:
    // Runs once per suite, unlike SetUp, which would render the whole folder again for every test.
    static void SetUpTestSuite() { bank_ = new SoundBank(renderManifest(kSounds)); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    // Looks through the types only, not the extras. Null means no such name, so callers check
    // before they follow the pointer.
    static const RenderedClipType* find(const std::string& type) {
        for (const auto& t : bank_->types) {
            if (t.type == type) return &t;
        }
        return nullptr;
    }
    static SoundBank* bank_;
};
SoundBank* ShippedSounds::bank_ = nullptr;

TEST_F(ShippedSounds, EveryRecipeParsesAndRenders) {
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(bank_->errors.empty()) << bank_->errors.front();
    for (const auto* list : {&bank_->types, &bank_->extras}) {
        for (const auto& type : *list) {
            for (const PcmBuffer& pcm : type.clips) {
                ASSERT_GT(pcm.frames(), 0u) << type.type;
                int peak = 0;
                for (std::int16_t s : pcm.samples)
                    peak = std::max(peak, std::abs(int{s}));
                EXPECT_GT(peak, 32767 / 10) << type.type << " is nearly silent";
                EXPECT_LE(peak, 32767) << type.type;
            }
        }
    }
}

TEST_F(ShippedSounds, CoversEveryClipTypeOnce) {
    // 41 distinct values with lowest 0 and highest 40 leave no gap in the range.
    std::set<int> values;
    for (const auto& t : bank_->types)
        EXPECT_TRUE(values.insert(t.value).second) << t.type;
    EXPECT_EQ(values.size(), 41u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 40);
    // The button click plays the first clip of the table's second entry.
    ASSERT_GE(bank_->types.size(), 2u);
    EXPECT_EQ(bank_->types[1].type, "btnClick");
    ASSERT_NE(find("portalEnter"), nullptr);
    EXPECT_EQ(find("portalEnter")->clips.size(), 4u);
    EXPECT_EQ(find("portalEnter")->names.back(), "portal_christmas");
    ASSERT_NE(find("SuperPower"), nullptr);
    EXPECT_EQ(find("SuperPower")->value, 40);
}

TEST_F(ShippedSounds, MusicLoopsAreStereoAndTwentyToFortySeconds) {
    const RenderedClipType* music = find("clipsBG");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->clips.size(), 3u);  // normal, halloween, christmas
    for (const PcmBuffer& pcm : music->clips) {
        EXPECT_EQ(pcm.channels, 2);
        // One operand must be a double, or whole-number division would drop the fraction and 40.9
        // s would pass as 40.
        const double seconds = static_cast<double>(pcm.frames()) / pcm.sampleRate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
    }
}

TEST_F(ShippedSounds, EffectsAreShort) {
    for (const auto& t : bank_->types) {
        if (t.type == "clipsBG") continue;
        for (const PcmBuffer& pcm : t.clips) {
            EXPECT_LT(pcm.frames(), static_cast<std::size_t>(pcm.sampleRate) * 4) << t.type;
        }
    }
}

TEST(ParseManifest, MalformedManifestsAreErrors) {
    // In order: not JSON, no clips, clips not a list, a missing value, no files, a path that
    // climbs out of the folder, a file that is no string, and an extra without a name.
    const char* cases[] = {
        "nope",
        R"({})",
        R"({"clips": {}})",
        R"({"clips": [{"type": "jump", "files": ["a.json"]}]})",
        R"({"clips": [{"type": "jump", "value": 1, "files": []}]})",
        R"({"clips": [{"type": "jump", "value": 1, "files": ["../secret.json"]}]})",
        R"({"clips": [{"type": "jump", "value": 1, "files": [3]}]})",
        R"({"clips": [], "extras": [{"files": ["a.json"]}]})",
    };
    for (const char* json : cases) {
        const ManifestResult r = parseManifest(json);
        EXPECT_FALSE(r.ok()) << json;
        EXPECT_TRUE(r.clips.empty()) << json;
    }
}

TEST(RenderManifest, BadRecipeLeavesAnEmptySlotAndTheRestPlays) {
    const auto dir = std::filesystem::temp_directory_path() / "zoo_synth_manifest_test";
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // renderManifest reads them.
    std::ofstream(dir / "manifest.json") << R"({"clips": [
        {"type": "a", "value": 0, "files": ["good.json", "bad.json", "missing.json", "good.json"]}],
        "extras": [{"name": "b", "files": ["good.json"]}]})";
    std::ofstream(dir / "good.json") << R"({"layers": [{"length": 0.05}]})";
    std::ofstream(dir / "bad.json") << R"({"layers": [{"wave": "kazoo"}]})";

    // The two banks must agree in slots, errors and samples, whatever the second argument.
    const SoundBank single = renderManifest(dir, 1);
    const SoundBank pooled = renderManifest(dir, 4);
    for (const SoundBank* bank : {&single, &pooled}) {
        ASSERT_EQ(bank->types.size(), 1u);
        ASSERT_EQ(bank->types[0].clips.size(), 4u);
        EXPECT_GT(bank->types[0].clips[0].frames(), 0u);
        // Failed files keep their slot with zero frames, so the second good.json stays at index 3
        // and clip numbers hold.
        EXPECT_EQ(bank->types[0].clips[1].frames(), 0u);
        EXPECT_EQ(bank->types[0].clips[2].frames(), 0u);
        EXPECT_EQ(bank->errors.size(), 2u);
        ASSERT_EQ(bank->extras.size(), 1u);
        // The extra has no value in its manifest entry, and -1 marks that.
        EXPECT_EQ(bank->extras[0].value, -1);
    }
    EXPECT_EQ(single.types[0].clips[3].samples, pooled.types[0].clips[3].samples);
    std::filesystem::remove_all(dir);
}

TEST(RenderManifest, MissingManifestIsAnError) {
    const SoundBank bank = renderManifest("/nonexistent/zoo/sounds");
    EXPECT_TRUE(bank.types.empty());
    ASSERT_EQ(bank.errors.size(), 1u);
}

}  // namespace
}  // namespace engine::synth
