/*
 * Synthesises one note at a time and adds it to a float mix. A voice runs in blocks of up to 64
 * samples: pitch and filter coefficients are set at the block's start, a block function chosen
 * once per voice writes raw samples, an envelope ramp scales them, and the result is added to the
 * target with pan gains. Oscillator phases and filter memory carry over between blocks, so the
 * joins are continuous. Ready-made mono sounds enter the mix through the same adding routine.
 */
#include "engine/audio/synth/voice.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

// Pitch, vibrato and filter coefficients change at this control rate (in samples); per-sample
// transcendental maths would blow the start-up budget.
constexpr int kControlBlock = 64;  // 1.5 ms at 44.1 kHz: smooth for vibrato and slides
constexpr int kSineSize = 1024;

// One full cycle plus a copy of its first point, so interpolation can read index + 1 at the end of
// the cycle without wrapping.
struct SineTable {
    std::array<float, kSineSize + 1> values{};
    SineTable() {
        for (int i = 0; i <= kSineSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        }
    }
};

// Filled during start-up initialisation, so rendering must not run from another file's static
// initialisers, which may come earlier.
const SineTable kSine;  // namespace scope: no initialisation guard on the hot path

// Linear interpolation between table points. The phase is in cycles and must lie in [0, 1), as the
// index is not checked; 0.25 gives position 256 and the value 1.
inline float sine(float phase) {
    const float pos = phase * kSineSize;
    const int index = static_cast<int>(pos);
    const float frac = pos - static_cast<float>(index);
    return kSine.values[index] + (kSine.values[index + 1] - kSine.values[index]) * frac;
}

// Xorshift generator scaled to -1..1. The state must not be zero, because zero maps to itself and
// the output would stay at -1.
struct Noise {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// Oscillator and filter state of one voice, carried from block to block.
struct VoiceState {
    float phase = 0.0f;
    float phase2 = 0.37f;  // a detuned pair must not start by cancelling out
    // Held noise outputs this value until the phase first wraps, so such a voice begins with a
    // short silence.
    float held = 0.0f;
    float ic1 = 0.0f;  // low-pass integrator states
    float ic2 = 0.0f;
    float hpIn = 0.0f;
    float hpOut = 0.0f;
};

// Per-block constants computed at the control rate.
struct BlockParams {
    // Cycles per sample: 440 Hz at 44100 Hz is about 0.00998.
    float increment;
    float increment2;
    float a1, a2, a3;  // low-pass coefficients
    float damping;
    float hpAlpha;
    float duty;
    float noiseRate;  // held-noise phase increment factor; 0 = white noise
};

// Band-limited step correction (poly-BLEP): rounds off the jumps of square and saw waves, which
// would otherwise alias into whistles above the note.
inline float polyBlep(float t, float dt) {
    // t is the phase since the jump and dt the phase step, so only the samples within one step of
    // the jump are changed. The correction is -1 right at the jump and nears +1 just before it; a
    // square at phase 0 becomes 0.8 - 0.8 = 0, the middle of its edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

template <Waveform W>
inline float waveAt(float phase, float duty, float dt) {
    if constexpr (W == Waveform::Sine) return sine(phase);
    if constexpr (W == Waveform::Square) {
        // Phase measured from the falling edge, wrapped into 0..1: phase 0.1 with duty 0.5 gives
        // -0.4, hence 0.6. Each edge needs its own correction, with opposite signs.
        float fall = phase - duty;
        fall += fall < 0.0f ? 1.0f : 0.0f;
        const float naive = phase < duty ? 0.8f : -0.8f;
        return naive + 0.8f * (polyBlep(phase, dt) - polyBlep(fall, dt));
    }
    // The saw jumps down at the wrap, so its correction is subtracted. The triangle below has
    // corners but no jumps and needs none.
    if constexpr (W == Waveform::Saw) return 1.6f * phase - 0.8f - 0.8f * polyBlep(phase, dt);
    if constexpr (W == Waveform::Triangle) return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    return 0.0f;
}

// One subtraction is enough because renderVoice caps increments at 0.5, which keeps the sum below
// 1.5.
inline float wrapPhase(float phase) {
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// Fills `out` with n raw samples; the branches on the voice's features are resolved at compile
// time, which is what keeps rendering every clip at start-up cheap.
template <Waveform W, bool Detune, bool LowPass, bool HighPass>
void renderBlock(VoiceState& st, const BlockParams& p, Noise& noise, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        float s;
        if constexpr (W == Waveform::Noise) {
            if (p.noiseRate <= 0.0f) {
                s = noise.next();
            } else {
                s = st.held;
                // Sample and hold: with an increment of 0.01 and a rate of 10, a new random value
                // is drawn about every ten samples.
                st.phase += p.increment * p.noiseRate;
                if (st.phase >= 1.0f) {
                    // The noise rate can push the step past a whole cycle, so this takes floor
                    // where wrapPhase would remove just one.
                    st.phase -= std::floor(st.phase);
                    st.held = noise.next();
                }
            }
        } else {
            s = waveAt<W>(st.phase, p.duty, p.increment);
            st.phase = wrapPhase(st.phase + p.increment);
            if constexpr (Detune) {
                // Averaging the pair keeps the level within that of a single oscillator.
                s = 0.5f * (s + waveAt<W>(st.phase2, p.duty, p.increment2));
                st.phase2 = wrapPhase(st.phase2 + p.increment2);
            }
        }
        if constexpr (LowPass) {
            // Trapezoidal state-variable filter: stable at every cutoff and resonance.
            const float v3 = s - st.ic2;
            const float v1 = p.a1 * st.ic1 + p.a2 * v3;
            const float v2 = st.ic2 + p.a2 * st.ic1 + p.a3 * v3;
            // v1 is the band-pass value and v2 the low-pass one. Both are computed from the old
            // integrator states, so the updates must come after them.
            st.ic1 = 2.0f * v1 - st.ic1;
            st.ic2 = 2.0f * v2 - st.ic2;
            s = v2;
        }
        if constexpr (HighPass) {
            // Needs the previous input, so hpIn is overwritten only afterwards.
            st.hpOut = p.hpAlpha * (st.hpOut + s - st.hpIn);
            st.hpIn = s;
            s = st.hpOut;
        }
        out[i] = s;
    }
}

using BlockFn = void (*)(VoiceState&, const BlockParams&, Noise&, float*, int);

// The pick functions each turn one runtime flag into a template argument, ending in a pointer to
// one of 40 renderBlock variants: five waves times eight flag combinations.
template <Waveform W, bool D, bool L>
BlockFn pickHighPass(bool hp) {
    return hp ? &renderBlock<W, D, L, true> : &renderBlock<W, D, L, false>;
}
template <Waveform W, bool D>
BlockFn pickLowPass(bool lp, bool hp) {
    return lp ? pickHighPass<W, D, true>(hp) : pickHighPass<W, D, false>(hp);
}
template <Waveform W>
BlockFn pickDetune(bool detune, bool lp, bool hp) {
    return detune ? pickLowPass<W, true>(lp, hp) : pickLowPass<W, false>(lp, hp);
}
BlockFn pickBlock(const Instrument& inst) {
    // The noise branch of renderBlock has no second oscillator, so detune is dropped for it.
    const bool detune = inst.detune != 0.0f && inst.wave != Waveform::Noise;
    const bool lp = inst.lowpass > 0.0f;
    const bool hp = inst.highpass > 0.0f;
    switch (inst.wave) {
        case Waveform::Sine:
            return pickDetune<Waveform::Sine>(detune, lp, hp);
        case Waveform::Square:
            return pickDetune<Waveform::Square>(detune, lp, hp);
        case Waveform::Saw:
            return pickDetune<Waveform::Saw>(detune, lp, hp);
        case Waveform::Triangle:
            return pickDetune<Waveform::Triangle>(detune, lp, hp);
        case Waveform::Noise:
            return pickDetune<Waveform::Noise>(false, lp, hp);
    }
    return &renderBlock<Waveform::Sine, false, false, false>;
}

// Level at t seconds into the note. Zero-length stages never divide, since their comparisons fail
// first or, for the release, return 0.
float envelopeAt(const Envelope& env, float t, float hold) {
    auto held = [&](float time) {
        if (time < env.attack) return time / env.attack;
        const float d = time - env.attack;
        if (d < env.decay) return 1.0f + (env.sustain - 1.0f) * (d / env.decay);
        return env.sustain;
    };
    if (t < hold) return held(t);
    // The release starts from the level actually reached: with attack 0.1 and hold 0.05 it falls
    // from 0.5, not from the sustain level.
    const float level = held(hold);
    const float r = t - hold;
    return r >= env.release ? 0.0f : level * (1.0f - r / env.release);
}

// Adds `count` mono samples at frame `first` (wrapping for loops, clipped otherwise), in straight
// runs so the loops vectorise.
void addRun(const float* mono, std::size_t count, std::size_t first, float left, float right,
            const MixTarget& target) {
    // The target must hold at least one frame, or the modulo below would divide by zero; both
    // callers return early on an empty one.
    const std::size_t frames = target.samples.size() / static_cast<std::size_t>(target.channels);
    if (target.wrap) {
        first %= frames;
    } else if (first >= frames) {
        return;
    }
    float* out = target.samples.data();
    std::size_t done = 0;
    while (done < count) {
        // Stops at the buffer's end: with 1000 frames, 64 samples at frame 990 become runs of 10
        // and 54.
        const std::size_t run = std::min(count - done, frames - first);
        const float* __restrict in = mono + done;
        if (target.channels == 2) {
            float* __restrict o = out + first * 2;
            for (std::size_t i = 0; i < run; ++i) {
                o[2 * i] += in[i] * left;
                o[2 * i + 1] += in[i] * right;
            }
        } else {
            float* __restrict o = out + first;
            for (std::size_t i = 0; i < run; ++i)
                o[i] += in[i];
        }
        done += run;
        if (!target.wrap) break;
        first = 0;
    }
}

}  // namespace

void renderVoice(const VoiceNote& voice, const MixTarget& target) {
    assert(voice.inst != nullptr && "voice without an instrument");
    const Instrument& inst = *voice.inst;
    const float rate = static_cast<float>(target.sampleRate);
    const std::size_t frames = target.samples.size() / static_cast<std::size_t>(target.channels);
    if (frames == 0) return;
    const auto total = static_cast<std::size_t>(voiceSeconds(inst, voice.hold) * rate);
    std::size_t first = static_cast<std::size_t>(std::llround(voice.start * rate));
    if (target.wrap) {
        first %= frames;
    } else if (first >= frames) {
        return;
    }

    // The multiplication spreads neighbouring seeds far apart, so voices numbered in sequence do
    // not start with similar noise.
    Noise noise{voice.seed * 2654435761u + 12345u};
    VoiceState state;
    const BlockFn block = pickBlock(inst);
    // Detune is in semitones: 12 would double the second oscillator's frequency, 0.1 raises it by
    // about 0.6 percent.
    const float detuneRatio = std::exp2(inst.detune / 12.0f);

    float left = 1.0f;
    float right = 1.0f;
    if (target.channels == 2) panGains(inst.pan, left, right);

    BlockParams params{};
    // More resonance means less damping: 0 gives 1.464 and the 0.95 limit about 0.121. The clamp
    // and the added 0.05 keep it above zero, so the filter cannot ring forever.
    params.damping = 1.414f * (1.0f - std::clamp(inst.resonance, 0.0f, 0.95f)) + 0.05f;
    params.hpAlpha = inst.highpass > 0.0f
                         ? rate / (rate + 2.0f * std::numbers::pi_v<float> * inst.highpass)
                         : 0.0f;
    params.duty = inst.duty;
    params.noiseRate = inst.wave == Waveform::Noise ? inst.noiseColor : 0.0f;
    // Pitch and cutoff slides span the hold and stay at their end value in the release. The
    // minimum avoids dividing by a zero hold.
    const float slideLength = std::max(voice.hold, 1e-4f);

    const bool pitchMoves = !voice.arpeggio.empty() || voice.freqEnd > 0.0f ||
                            inst.pitchDropSemitones != 0.0f || inst.vibratoDepth > 0.0f;
    float buffer[kControlBlock];
    for (std::size_t done = 0; done < total; done += kControlBlock) {
        const int n = static_cast<int>(std::min<std::size_t>(kControlBlock, total - done));
        const float t = static_cast<float>(done) / rate;
        float freq = voice.freq;
        if (!pitchMoves && done != 0) {
            // Steady pitch: the increments of the first block still hold.
        } else if (!voice.arpeggio.empty()) {
            // An arpeggio replaces both the base pitch and the slide. With steps of 0.05 s, t =
            // 0.12 is step 2; three notes repeat from step 3. Changes land on block starts.
            const auto step = static_cast<std::size_t>(t / voice.arpStep);
            freq = voice.arpeggio[step % voice.arpeggio.size()];
        } else if (voice.freqEnd > 0.0f) {
            const float u = std::min(t / slideLength, 1.0f);
            // Slides by equal ratios, which the ear hears as even: 440 to 880 passes 622 halfway,
            // not 660.
            freq = voice.freq * std::pow(voice.freqEnd / voice.freq, u);
        }
        float semis = 0.0f;
        if (inst.pitchDropSemitones != 0.0f) {
            // The offset is full at the start and shrinks by a factor of e per pitchDropTime: 12
            // semitones become about 4.4 after one.
            semis += inst.pitchDropSemitones * std::exp(-t / std::max(inst.pitchDropTime, 1e-4f));
        }
        if (inst.vibratoDepth > 0.0f) {
            // The delay is a fade-in: vibrato starts at once but reaches full depth only when the
            // delay has passed.
            const float fade =
                inst.vibratoDelay > 0.0f ? std::min(t / inst.vibratoDelay, 1.0f) : 1.0f;
            float vphase = inst.vibratoRate * t;
            vphase -= std::floor(vphase);
            semis += inst.vibratoDepth * fade * sine(vphase);
        }
        if (pitchMoves || done == 0) {
            if (semis != 0.0f) freq *= std::exp2(semis / 12.0f);
            params.increment = std::min(freq / rate, 0.5f);
            params.increment2 = std::min(params.increment * detuneRatio, 0.5f);
        }
        // A fixed cutoff needs its coefficients once; only a sweep recomputes them per block.
        if (inst.lowpass > 0.0f && (done == 0 || inst.lowpassEnd > 0.0f)) {
            float cutoff = inst.lowpass;
            if (inst.lowpassEnd > 0.0f) {
                const float u = std::min(t / slideLength, 1.0f);
                cutoff = inst.lowpass * std::pow(inst.lowpassEnd / inst.lowpass, u);
            }
            // The tangent below grows without bound at half the sample rate, so the cutoff stops
            // short of it, at 19845 Hz for 44100.
            cutoff = std::min(cutoff, rate * 0.45f);
            const float g = std::tan(std::numbers::pi_v<float> * cutoff / rate);
            params.a1 = 1.0f / (1.0f + g * (g + params.damping));
            params.a2 = g * params.a1;
            params.a3 = g * params.a2;
        }
        block(state, params, noise, buffer, n);

        // The envelope is a straight ramp across the block, scaled by the voice's volume.
        float env = envelopeAt(inst.env, t, voice.hold) * inst.volume;
        // This is the moment the next block starts, so neighbouring ramps meet without a step.
        // Stages shorter than a block are seen only at its edges.
        const float envEnd =
            envelopeAt(inst.env, t + static_cast<float>(n) / rate, voice.hold) * inst.volume;
        const float envStep = (envEnd - env) / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            buffer[i] *= env + envStep * static_cast<float>(i);
        // The rest of a one-shot would fall outside the target, so synthesis stops here. A loop
        // carries on, and a voice longer than the loop adds onto itself.
        if (!target.wrap && first + done >= frames) break;
        addRun(buffer, static_cast<std::size_t>(n), first + done, left, right, target);
    }
}

void panGains(float pan, float& left, float& right) {
    // Maps -1..1 to a quarter circle, so the squared gains always sum to 2. The centre gives 0.707
    // * 1.414 = 1 on both sides; hard right gives 0 and 1.414.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    right = std::sin(angle) * std::numbers::sqrt2_v<float>;
}

void mixMono(std::span<const float> mono, std::size_t first, float pan, const MixTarget& target) {
    if (target.samples.empty()) return;
    float left = 1.0f;
    float right = 1.0f;
    if (target.channels == 2) panGains(pan, left, right);
    addRun(mono.data(), mono.size(), first, left, right, target);
}

}  // namespace engine::synth
