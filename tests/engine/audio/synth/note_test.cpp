/*
 * Checks how note text becomes sound data: single names turn into frequencies in hertz, and whole
 * lines turn into notes with a start and a length counted in beats. Bad text must yield an empty
 * optional from the first and a non-empty error string from the second.
 */
#include "engine/audio/synth/note.h"

#include <gtest/gtest.h>

namespace engine::synth {
namespace {

TEST(NoteFrequency, KnownPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    const Case cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"C#5", 554.365f}, {"Db5", 554.365f},
                          {"Eb3", 155.563f}, {"B0", 30.868f},  {"C8", 4186.01f},  {"a4", 440.0f}};
    for (const Case& c : cases) {
        auto hz = noteFrequency(c.name);
        ASSERT_TRUE(hz.has_value()) << c.name;
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.name;
    }
}

TEST(NoteFrequency, RejectsNonNotes) {
    for (const char* bad : {"", "C", "H4", "C9", "C#", "C##4", "4C", "C4 ", "Cb#4", "-1"}) {
        EXPECT_FALSE(noteFrequency(bad).has_value()) << "'" << bad << "'";
    }
}

TEST(ParseSequence, LengthsChordsRestsAndRepeats) {
    std::vector<Note> notes;
    // The bar sign takes no time, so the five tokens start at 0, 1, 1.5, 3.5 and 4.5. The repeat
    // writes four separate notes at 4.5, 4.75, 5 and 5.25, giving 4 + 4 = 8 entries.
    ASSERT_EQ(parseSequence("C4 E4/0.5 | C4+E4+G4/2 -/1 G2/0.25*4", notes), "");
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_FLOAT_EQ(notes[0].beats, 1.0f);
    EXPECT_FLOAT_EQ(notes[1].startBeat, 1.0f);
    EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
    EXPECT_EQ(notes[2].freqs.size(), 3u);
    EXPECT_FLOAT_EQ(notes[2].startBeat, 1.5f);
    EXPECT_TRUE(notes[3].freqs.empty());  // the rest keeps its place in time
    EXPECT_FLOAT_EQ(notes[4].startBeat, 4.5f);
    EXPECT_FLOAT_EQ(notes[7].startBeat, 5.25f);
    EXPECT_FLOAT_EQ(notes[7].startBeat + notes[7].beats, 5.5f);
}

TEST(ParseSequence, ErrorsNameTheToken) {
    // A zero length, a fractional repeat and an empty chord member are refused, not rounded or
    // skipped.
    const char* bad[] = {"C4 X4", "C4/0", "C4/abc", "C4*0", "C4*1.5", "C4+/1", "C4/100"};
    for (const char* text : bad) {
        std::vector<Note> notes;
        const std::string error = parseSequence(text, notes);
        EXPECT_FALSE(error.empty()) << text;
    }
    std::vector<Note> notes;
    EXPECT_NE(parseSequence("C4 E4 Q9/2", notes).find("Q9/2"), std::string::npos);
}

}  // namespace
}  // namespace engine::synth
