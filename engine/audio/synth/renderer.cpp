#include "engine/audio/synth/renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/synth/voice.h"

namespace engine::synth {
namespace {

constexpr float kFadeInSeconds = 0.002f;
constexpr float kFadeOutSeconds = 0.012f;
constexpr float kMaxEchoTail = 2.0f;

float beatSeconds(const Recipe& recipe) {
    return 60.0f / recipe.tempo;
}

float tracksBeats(const Recipe& recipe) {
    float beats = 0.0f;
    for (const Track& track : recipe.tracks) {
        for (const Note& note : track.notes)
            beats = std::max(beats, note.startBeat + note.beats);
    }
    return beats;
}

float echoTail(const Echo& echo) {
    if (echo.delay <= 0.0f || echo.mix <= 0.0f) return 0.0f;
    const float fb = std::clamp(echo.feedback, 0.01f, 0.9f);
    const float repeats = std::ceil(std::log(0.01f) / std::log(fb)) + 1.0f;
    return std::min(echo.delay * repeats, kMaxEchoTail);
}

// Feedback delay, applied in place (each sample is read before it is written). For a loop the
// line is first primed with the loop's last few seconds, so the echoes of the end are heard at
// the start as they would be in a playing loop; older echoes have died away by then. Stereo
// echoes ping-pong between the channels for width.
void applyEcho(std::vector<float>& mix, std::vector<float>& line, const Recipe& recipe) {
    const Echo& echo = recipe.echo;
    const std::size_t channels = static_cast<std::size_t>(recipe.channels);
    const std::size_t frames = mix.size() / channels;
    const auto delay = static_cast<std::size_t>(echo.delay * static_cast<float>(recipe.sampleRate));
    if (delay == 0 || frames == 0 || echo.mix <= 0.0f) return;
    const float feedback = std::clamp(echo.feedback, 0.0f, 0.9f);
    const float wet = echo.mix;
    line.assign(delay * channels, 0.0f);
    std::size_t pos = 0;
    auto run = [&](std::size_t from, bool write) {
        float* m = mix.data();
        float* l = line.data();
        for (std::size_t f = from; f < frames; ++f) {
            if (channels == 2) {
                const float d0 = l[pos * 2];
                const float d1 = l[pos * 2 + 1];
                const float in0 = m[f * 2];
                const float in1 = m[f * 2 + 1];
                if (write) {
                    m[f * 2] = in0 + d1 * wet;
                    m[f * 2 + 1] = in1 + d0 * wet;
                }
                l[pos * 2] = in0 + d1 * feedback;
                l[pos * 2 + 1] = in1 + d0 * feedback;
            } else {
                const float d = l[pos];
                const float in = m[f];
                if (write) m[f] = in + d * wet;
                l[pos] = in + d * feedback;
            }
            if (++pos == delay) pos = 0;
        }
    };
    if (recipe.loop) {
        const auto prime = std::min(
            frames,
            static_cast<std::size_t>(echoTail(echo) * static_cast<float>(recipe.sampleRate)));
        run(frames - prime, false);
    }
    run(0, true);
}

}  // namespace

std::size_t recipeFrames(const Recipe& recipe) {
    const float rate = static_cast<float>(recipe.sampleRate);
    float seconds = recipe.duration;
    if (seconds <= 0.0f && recipe.loop) {
        const float beats = recipe.loopBeats > 0.0f ? recipe.loopBeats : tracksBeats(recipe);
        seconds = beats * beatSeconds(recipe);
    }
    if (seconds <= 0.0f) {
        for (const Layer& layer : recipe.layers) {
            seconds = std::max(seconds, layer.start + voiceSeconds(layer.inst, layer.length));
        }
        const float beat = beatSeconds(recipe);
        for (const Track& track : recipe.tracks) {
            for (const Note& note : track.notes) {
                const float end = (note.startBeat + note.beats * track.gate) * beat;
                seconds = std::max(seconds, end + track.inst.env.release);
            }
        }
        seconds += echoTail(recipe.echo);
    }
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

PcmBuffer Renderer::render(const Recipe& recipe) {
    assert((recipe.channels == 1 || recipe.channels == 2) && "recipe not validated");
    PcmBuffer out;
    out.sampleRate = recipe.sampleRate;
    out.channels = recipe.channels;
    const std::size_t frames = recipeFrames(recipe);
    const std::size_t channels = static_cast<std::size_t>(recipe.channels);
    mix_.assign(frames * channels, 0.0f);
    const MixTarget target{mix_, recipe.channels, recipe.sampleRate, recipe.loop};

    std::uint32_t voiceSeed = recipe.seed;
    for (const Layer& layer : recipe.layers) {
        VoiceNote voice;
        voice.inst = &layer.inst;
        voice.start = layer.start;
        voice.hold = layer.length;
        voice.freq = layer.freq;
        voice.freqEnd = layer.freqEnd;
        voice.arpeggio = layer.arpeggio;
        voice.arpStep = layer.arpStep;
        voice.seed = ++voiceSeed;
        renderVoice(voice, target);
    }
    // Music repeats itself: a track's notes of the same pitch and length sound the same, so each
    // is synthesised once and then only mixed in again. This keeps start-up rendering cheap.
    const double beat = beatSeconds(recipe);
    for (const Track& track : recipe.tracks) {
        cache_.clear();
        for (const Note& note : track.notes) {
            for (float freq : note.freqs) {
                const auto hold = static_cast<float>(note.beats * beat * track.gate);
                auto it = std::find_if(cache_.begin(), cache_.end(), [&](const CachedVoice& c) {
                    return c.freq == freq && c.hold == hold;
                });
                if (it == cache_.end()) {
                    const auto length = static_cast<std::size_t>(
                        voiceSeconds(track.inst, hold) * static_cast<float>(recipe.sampleRate));
                    CachedVoice cached{freq, hold, arena_.size(), length};
                    arena_.resize(arena_.size() + length, 0.0f);
                    VoiceNote voice;
                    voice.inst = &track.inst;
                    voice.hold = hold;
                    voice.freq = freq;
                    voice.seed = ++voiceSeed;
                    const MixTarget solo{std::span<float>(arena_).subspan(cached.offset, length), 1,
                                         recipe.sampleRate, false};
                    renderVoice(voice, solo);
                    cache_.push_back(cached);
                    it = cache_.end() - 1;
                }
                const auto first = static_cast<std::size_t>(
                    std::llround(note.startBeat * beat * static_cast<double>(recipe.sampleRate)));
                mixMono(std::span<const float>(arena_).subspan(it->offset, it->length), first,
                        track.inst.pan, target);
            }
        }
        arena_.clear();
    }
    applyEcho(mix_, scratch_, recipe);

    // Eight independent maxima (and sums, which turn NaN if a sample is not a number), so the
    // scan vectorises instead of being one long dependency chain.
    float lanes[8] = {};
    float sums[8] = {};
    const std::size_t whole = mix_.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        for (std::size_t k = 0; k < 8; ++k) {
            const float a = std::abs(mix_[i + k]);
            lanes[k] = a > lanes[k] ? a : lanes[k];
            sums[k] += a;
        }
    }
    for (std::size_t i = whole; i < mix_.size(); ++i) {
        lanes[0] = std::max(lanes[0], std::abs(mix_[i]));
        sums[0] += std::abs(mix_[i]);
    }
    float maxAbs = 0.0f;
    float sum = 0.0f;
    for (std::size_t k = 0; k < 8; ++k) {
        maxAbs = std::max(maxAbs, lanes[k]);
        sum += sums[k];
    }
    if (!std::isfinite(sum)) {
        // Only a broken recipe gets here; silence the bad samples rather than emit noise.
        for (float& v : mix_) {
            if (!std::isfinite(v)) v = 0.0f;
        }
    }
    const float gain = maxAbs > 1e-9f ? recipe.peak / maxAbs : 0.0f;

    // Short fades at both ends of a one-shot; a loop's ends already meet seamlessly.
    const float rate = static_cast<float>(recipe.sampleRate);
    const std::size_t fadeIn =
        recipe.loop ? 0 : std::min(frames, static_cast<std::size_t>(kFadeInSeconds * rate));
    const std::size_t fadeOut =
        recipe.loop ? 0 : std::min(frames, static_cast<std::size_t>(kFadeOutSeconds * rate));
    for (std::size_t f = 0; f < fadeIn; ++f) {
        for (std::size_t c = 0; c < channels; ++c) {
            mix_[f * channels + c] *= static_cast<float>(f) / static_cast<float>(fadeIn);
        }
    }
    for (std::size_t k = 0; k < fadeOut; ++k) {
        const std::size_t f = frames - 1 - k;
        for (std::size_t c = 0; c < channels; ++c) {
            mix_[f * channels + c] *= static_cast<float>(k) / static_cast<float>(fadeOut);
        }
    }
    out.samples.resize(mix_.size());
    const float scale = gain * 32767.0f;
    const float* __restrict in = mix_.data();
    std::int16_t* __restrict pcm = out.samples.data();
    // |v| <= peak * 32767 after normalisation and the mix is finite (checked above), so the cast
    // is safe; the integer clamp only catches rounding. Branch-free, so it vectorises.
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        const float v = in[i] * scale;
        const int x = static_cast<int>(v + std::copysign(0.5f, v));
        pcm[i] = static_cast<std::int16_t>(std::min(std::max(x, -32767), 32767));
    }
    return out;
}

PcmBuffer renderRecipe(const Recipe& recipe) {
    Renderer renderer;
    return renderer.render(recipe);
}

}  // namespace engine::synth
