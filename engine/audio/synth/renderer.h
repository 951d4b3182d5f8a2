#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/synth/recipe.h"

namespace engine::synth {

// Rendered sound: interleaved signed 16-bit samples.
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    [[nodiscard]] std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Reusable float scratch so that rendering many recipes in a row does not reallocate.
class Renderer {
  public:
    // Renders a valid recipe (one that parseRecipe accepted). Deterministic: the same recipe
    // gives the same samples. The result peaks at recipe.peak of full scale; one-shots get short
    // fades at both ends so they never click.
    [[nodiscard]] PcmBuffer render(const Recipe& recipe);

  private:
    struct CachedVoice {
        float freq;
        float hold;
        std::size_t offset;  // into arena_
        std::size_t length;
    };

    std::vector<float> mix_;
    std::vector<float> arena_;
    std::vector<CachedVoice> cache_;
    std::vector<float> scratch_;
};

// Convenience for a single render.
[[nodiscard]] PcmBuffer renderRecipe(const Recipe& recipe);

}  // namespace engine::synth
