#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/synth/recipe.h"

namespace engine::synth {

// Where a voice mixes into: an interleaved float buffer. With `wrap` set, writes past the end
// continue at the start, which is how loops stay seamless.
struct MixTarget {
    std::span<float> samples;
    int channels = 1;
    int sampleRate = 44100;
    bool wrap = false;
};

// One sounding note: when, for how long, at which pitch(es).
struct VoiceNote {
    const Instrument* inst = nullptr;
    double start = 0.0;  // seconds
    float hold = 0.1f;   // seconds before the release
    float freq = 440.0f;
    float freqEnd = 0.0f;  // 0 = no slide
    std::span<const float> arpeggio;
    float arpStep = 0.05f;
    std::uint32_t seed = 1;  // noise source, so renders repeat exactly
};

// Seconds a voice sounds: its hold plus its release.
[[nodiscard]] inline float voiceSeconds(const Instrument& inst, float hold) {
    return hold + inst.env.release;
}

// Adds one voice into the target.
void renderVoice(const VoiceNote& voice, const MixTarget& target);

// Equal-power gains of a pan position (-1 left .. +1 right); both 1 at the centre.
void panGains(float pan, float& left, float& right);

// Adds a mono sound starting at frame `first` into the target, panned (stereo targets) and
// wrapped like renderVoice does.
void mixMono(std::span<const float> mono, std::size_t first, float pan, const MixTarget& target);

}  // namespace engine::synth
