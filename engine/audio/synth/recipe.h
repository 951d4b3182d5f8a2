#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

// A sound recipe: plain data read from a JSON file under assets/sounds/ and rendered to PCM at
// start-up. Times are seconds, frequencies Hz, levels 0..1 unless noted.

enum class Waveform : std::uint8_t { Sine, Square, Saw, Triangle, Noise };

// Attack-decay-sustain-release. The note is held for its length; release starts after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// How a voice sounds, independent of when and at what pitch it plays.
struct Instrument {
    Waveform wave = Waveform::Square;
    float duty = 0.5f;  // square only: high fraction of the period
    float volume = 0.5f;
    float pan = 0.0f;  // -1 left .. +1 right; ignored for mono output
    Envelope env;
    float vibratoRate = 0.0f;         // Hz
    float vibratoDepth = 0.0f;        // semitones
    float vibratoDelay = 0.0f;        // vibrato fades in over this time
    float pitchDropSemitones = 0.0f;  // start this far above the pitch and fall to it
    float pitchDropTime = 0.05f;      // time constant of that fall
    float lowpass = 0.0f;             // cutoff; 0 = off
    float lowpassEnd = 0.0f;          // cutoff at the end of the note; 0 = same as lowpass
    float resonance = 0.0f;           // 0..0.95
    float highpass = 0.0f;            // cutoff; 0 = off
    float detune = 0.0f;              // semitones of a second, detuned oscillator (0 = none)
    float noiseColor = 0.0f;  // noise only: 0 white; >0 sample-and-hold at that rate x pitch
};

// A one-shot voice at an absolute time, with an optional pitch slide or arpeggio.
struct Layer {
    Instrument inst;
    float start = 0.0f;
    float length = 0.1f;  // held time, before the release
    float freq = 440.0f;
    float freqEnd = 0.0f;         // 0 = no slide; the slide is exponential over length
    std::vector<float> arpeggio;  // frequencies stepped through every arpStep seconds
    float arpStep = 0.05f;
};

// One note (or chord) of a sequence, in beats.
struct Note {
    std::vector<float> freqs;  // empty = rest
    float startBeat = 0.0f;
    float beats = 1.0f;
};

// A monophonic or chord line of a music loop, played by one instrument.
struct Track {
    Instrument inst;
    std::vector<Note> notes;
    float gate = 0.9f;  // held fraction of each note's length
};

struct Echo {
    float delay = 0.0f;  // 0 = off
    float feedback = 0.3f;
    float mix = 0.3f;
};

struct Recipe {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    float duration = 0.0f;  // 0 = until the last voice's release ends
    float peak = 0.9f;      // output is normalised to this peak
    std::uint32_t seed = 1;
    bool loop = false;       // tails and echoes wrap to the start for a seamless loop
    float tempo = 120.0f;    // beats per minute of the tracks
    float loopBeats = 0.0f;  // loop length in beats; 0 = the longest track
    std::vector<Layer> layers;
    std::vector<Track> tracks;
    Echo echo;
};

// Length of the rendered sound in frames: the duration, or for loops the loop length, or else the
// end of the last release (plus the echo tail).
[[nodiscard]] std::size_t recipeFrames(const Recipe& recipe);

}  // namespace engine::synth
