#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/recipe.h"

namespace engine::synth {

// Frequency of a note name in scientific pitch ("A4" = 440 Hz, "C#5", "Eb3", octaves 0..8).
// Nothing for anything else.
[[nodiscard]] std::optional<float> noteFrequency(std::string_view name);

// Parses a note sequence into notes, appending to `out`. Tokens are separated by spaces:
//   C4        one beat of C4          E4/0.5    half a beat
//   C4+E4+G4/2  a two-beat chord      -/1       a rest ("r" too)
//   C2/0.5*8  the token eight times   |         ignored (bar line, for reading)
// Returns an error message naming the bad token, or an empty string.
[[nodiscard]] std::string parseSequence(std::string_view text, std::vector<Note>& out,
                                        float startBeat = 0.0f);

}  // namespace engine::synth
