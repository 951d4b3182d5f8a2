/*
 * Turns JSON text into a Recipe, or into one message that tells where the first fault lies.
 * parseRecipe reads the top-level fields, then the named instruments, then the layers and tracks
 * that look those instruments up, then the echo, and last checks that there is something to play
 * and that its length is within bounds. One Reader passes through the read functions and holds the
 * error, so a run of reads needs no check after each one. An absent optional key leaves its field
 * at the preset value.
 */
#include "engine/audio/synth/recipe_parser.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/synth/note.h"

namespace engine::synth {
namespace {

using Json = nlohmann::json;

// Bounds single times such as a layer's start and length, and again the total length once
// everything is read.
constexpr double kMaxSeconds = 120.0;  // longest sound a recipe may ask for
// Caps that keep a broken or hostile recipe from stalling start-up.
constexpr std::size_t kMaxLayers = 256;
constexpr std::size_t kMaxTracks = 32;
// Counted after repeats are expanded, so "C4*256" uses up 256 of them.
constexpr std::size_t kMaxNotesPerTrack = 8192;

// Collects the first error; later reads become no-ops so one message names the first fault.
class Reader {
  public:
    [[nodiscard]] bool failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    void fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = where + ": " + what;
    }

    // Also returns false when an earlier read has failed, even if `j` is an object, so callers can
    // use it as their signal to stop.
    bool object(const Json& j, const std::string& where) {
        if (!j.is_object()) fail(where, "expected an object");
        return !failed();
    }

    void onlyKeys(const Json& j, const std::string& where,
                  std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) fail(where, "unknown key '" + key + "'");
        }
    }

    // Leaves `out` alone when the key is absent or a read has failed, so the caller's preset value
    // acts as the default. Both bounds are inclusive.
    void number(const Json& j, const char* key, double lo, double hi, float& out,
                const std::string& where) {
        auto it = j.find(key);
        if (it == j.end() || failed()) return;
        if (!it->is_number()) return fail(where, std::string("'") + key + "' must be a number");
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            std::ostringstream msg;
            msg << "'" << key << "' = " << v << " is outside [" << lo << ", " << hi << "]";
            return fail(where, msg.str());
        }
        out = static_cast<float>(v);
    }

    void integer(const Json& j, const char* key, long lo, long hi, long& out,
                 const std::string& where) {
        auto it = j.find(key);
        if (it == j.end() || failed()) return;
        // A number written with a fraction is refused even when it is whole: 44100.0 is stored as
        // floating point and fails here.
        if (!it->is_number_integer()) {
            return fail(where, std::string("'") + key + "' must be a whole number");
        }
        const auto v = it->get<long long>();
        if (v < lo || v > hi) return fail(where, std::string("'") + key + "' is out of range");
        out = static_cast<long>(v);
    }

    void boolean(const Json& j, const char* key, bool& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end() || failed()) return;
        if (!it->is_boolean())
            return fail(where, std::string("'") + key + "' must be true or false");
        out = it->get<bool>();
    }

    // A pitch given as a number of Hz or a note name.
    void pitch(const Json& j, const char* key, float& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end() || failed()) return;
        // Names skip the Hz range below but cannot leave it: they run from Cb0, about 15 Hz, to
        // B#8, about 8372 Hz.
        if (it->is_string()) {
            auto f = noteFrequency(it->get<std::string>());
            if (!f) return fail(where, "bad note name '" + it->get<std::string>() + "'");
            out = *f;
            return;
        }
        number(j, key, 10.0, 20000.0, out, where);
    }

  private:
    // Empty means no failure. fail() always stores at least ": ", so a recorded error can't look
    // like success.
    std::string error_;
};

// Has to stay in step with the keys readInstrument reads: one that is read there but not listed
// here would be refused as unknown. "instrument" is not in the list, so a named instrument can't
// build on another one.
const char* const kInstrumentKeys[] = {
    "wave",    "duty",       "volume",    "pan",      "env",    "vibrato",   "pitchDrop",
    "lowpass", "lowpassEnd", "resonance", "highpass", "detune", "noiseColor"};

bool isInstrumentKey(const std::string& key) {
    for (const char* k : kInstrumentKeys) {
        if (key == k) return true;
    }
    return false;
}

// Applies the instrument keys present in `j` on top of `inst` (other keys are left alone).
void readInstrument(Reader& r, const Json& j, Instrument& inst, const std::string& where) {
    if (auto it = j.find("wave"); it != j.end()) {
        static const std::map<std::string, Waveform> kWaves = {{"sine", Waveform::Sine},
                                                               {"square", Waveform::Square},
                                                               {"saw", Waveform::Saw},
                                                               {"triangle", Waveform::Triangle},
                                                               {"noise", Waveform::Noise}};
        // A value that is not text is mapped to end(), so a wrong type and an unknown name share
        // one message.
        auto found = it->is_string() ? kWaves.find(it->get<std::string>()) : kWaves.end();
        if (found == kWaves.end())
            return r.fail(where, "'wave' must be sine, square, saw, triangle or noise");
        inst.wave = found->second;
    }
    r.number(j, "duty", 0.05, 0.95, inst.duty, where);
    r.number(j, "volume", 0.0, 4.0, inst.volume, where);
    r.number(j, "pan", -1.0, 1.0, inst.pan, where);
    // 0 means off for this filter but lies outside the range, so it is left off by omitting the
    // key. A layer therefore can't cancel its named instrument's lowpass by writing 0. The same
    // holds for lowpassEnd and highpass.
    r.number(j, "lowpass", 20.0, 20000.0, inst.lowpass, where);
    r.number(j, "lowpassEnd", 20.0, 20000.0, inst.lowpassEnd, where);
    r.number(j, "resonance", 0.0, 0.95, inst.resonance, where);
    r.number(j, "highpass", 10.0, 20000.0, inst.highpass, where);
    r.number(j, "detune", -12.0, 12.0, inst.detune, where);
    r.number(j, "noiseColor", 0.0, 16.0, inst.noiseColor, where);
    // Nested objects are merged field by field: {"r": 0.2} changes the release and keeps the
    // attack, decay and sustain that `inst` already had.
    if (auto it = j.find("env"); it != j.end()) {
        const std::string at = where + ".env";
        if (!r.object(*it, at)) return;
        r.onlyKeys(*it, at, {"a", "d", "s", "r"});
        r.number(*it, "a", 0.001, 10.0, inst.env.attack, at);
        r.number(*it, "d", 0.001, 10.0, inst.env.decay, at);
        r.number(*it, "s", 0.0, 1.0, inst.env.sustain, at);
        r.number(*it, "r", 0.001, 10.0, inst.env.release, at);
    }
    if (auto it = j.find("vibrato"); it != j.end()) {
        const std::string at = where + ".vibrato";
        if (!r.object(*it, at)) return;
        r.onlyKeys(*it, at, {"rate", "depth", "delay"});
        r.number(*it, "rate", 0.0, 40.0, inst.vibratoRate, at);
        r.number(*it, "depth", 0.0, 12.0, inst.vibratoDepth, at);
        r.number(*it, "delay", 0.0, 10.0, inst.vibratoDelay, at);
    }
    if (auto it = j.find("pitchDrop"); it != j.end()) {
        const std::string at = where + ".pitchDrop";
        if (!r.object(*it, at)) return;
        r.onlyKeys(*it, at, {"semitones", "time"});
        r.number(*it, "semitones", -48.0, 48.0, inst.pitchDropSemitones, at);
        r.number(*it, "time", 0.001, 5.0, inst.pitchDropTime, at);
    }
}

// "instrument": a name from the recipe's "instruments" or an inline object.
void readInstrumentRef(Reader& r, const Json& j, const std::map<std::string, Instrument>& named,
                       Instrument& inst, const std::string& where) {
    // Absence is not an error here. A layer then keeps the default instrument, while readTrack
    // insists on the key before calling.
    auto it = j.find("instrument");
    if (it == j.end()) return;
    if (it->is_string()) {
        auto found = named.find(it->get<std::string>());
        if (found == named.end())
            return r.fail(where, "no instrument named '" + it->get<std::string>() + "'");
        // Copies the whole struct, so overrides made afterwards stay with this layer and don't
        // reach the shared definition.
        inst = found->second;
    } else if (r.object(*it, where + ".instrument")) {
        for (const auto& [key, value] : it->items()) {
            if (!isInstrumentKey(key)) r.fail(where + ".instrument", "unknown key '" + key + "'");
        }
        readInstrument(r, *it, inst, where + ".instrument");
    }
}

void readLayer(Reader& r, const Json& j, const std::map<std::string, Instrument>& named,
               Layer& layer, const std::string& where) {
    if (!r.object(j, where)) return;
    // A layer may carry instrument keys beside its own, so the check combines isInstrumentKey with
    // the layer's names instead of using onlyKeys.
    for (const auto& [key, value] : j.items()) {
        if (!isInstrumentKey(key) && key != "instrument" && key != "start" && key != "length" &&
            key != "freq" && key != "freqEnd" && key != "arpeggio" && key != "arpStep") {
            r.fail(where, "unknown key '" + key + "'");
        }
    }
    // Has to run before the inline keys are read, because a named instrument replaces every field
    // of layer.inst and would wipe them out.
    readInstrumentRef(r, j, named, layer.inst, where);
    readInstrument(r, j, layer.inst, where);  // inline keys override the named instrument
    r.number(j, "start", 0.0, kMaxSeconds, layer.start, where);
    r.number(j, "length", 0.001, kMaxSeconds, layer.length, where);
    r.pitch(j, "freq", layer.freq, where);
    // As pitch() accepts nothing below 10 Hz, "no slide" is expressed by leaving the key out, not
    // by writing 0.
    r.pitch(j, "freqEnd", layer.freqEnd, where);
    r.number(j, "arpStep", 0.005, 10.0, layer.arpStep, where);
    if (auto it = j.find("arpeggio"); it != j.end() && !r.failed()) {
        if (!it->is_array() || it->empty() || it->size() > 64) {
            return r.fail(where, "'arpeggio' must be a list of 1 to 64 pitches");
        }
        for (const Json& p : *it) {
            // pitch() looks its value up by key, so each list element is wrapped in a one-key
            // object to get the same handling of names and numbers. After a bad element the rest
            // are pushed as 0, which does no harm because parseRecipe discards a failed recipe.
            Json holder = {{"p", p}};
            float f = 0.0f;
            r.pitch(holder, "p", f, where + ".arpeggio");
            layer.arpeggio.push_back(f);
        }
    }
}

void readTrack(Reader& r, const Json& j, const std::map<std::string, Instrument>& named,
               Track& track, const std::string& where) {
    if (!r.object(j, where)) return;
    r.onlyKeys(j, where, {"instrument", "notes", "gate"});
    if (!j.contains("instrument")) return r.fail(where, "a track needs an 'instrument'");
    readInstrumentRef(r, j, named, track.inst, where);
    r.number(j, "gate", 0.05, 4.0, track.gate, where);
    auto it = j.find("notes");
    if (it == j.end()) return r.fail(where, "a track needs 'notes'");
    std::string text;
    if (it->is_string()) {
        text = it->get<std::string>();
    } else if (it->is_array()) {
        for (const Json& part : *it) {
            if (!part.is_string()) return r.fail(where, "'notes' lines must be text");
            // The space keeps the last token of one line apart from the first of the next: "C4"
            // and "E4" become "C4 E4 " and not "C4E4".
            text += part.get<std::string>() + " ";
        }
    } else {
        return r.fail(where, "'notes' must be text or a list of text lines");
    }
    // Each track is parsed from beat 0, so tracks run side by side, and a list of lines continues
    // as one sequence.
    if (std::string err = parseSequence(text, track.notes); !err.empty()) r.fail(where, err);
    if (track.notes.size() > kMaxNotesPerTrack) r.fail(where, "too many notes");
}

}  // namespace

RecipeResult parseRecipe(std::string_view json) {
    RecipeResult result;
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    Reader r;
    Recipe& recipe = result.recipe;
    if (r.object(root, "recipe")) {
        r.onlyKeys(root, "recipe",
                   {"name", "sampleRate", "channels", "duration", "peak", "seed", "loop", "tempo",
                    "loopBeats", "instruments", "layers", "tracks", "echo", "comment"});
        if (auto it = root.find("name"); it != root.end()) {
            if (it->is_string())
                recipe.name = it->get<std::string>();
            else
                r.fail("recipe", "'name' must be text");
        }
        // integer() writes a long, so these locals start from the recipe's defaults and carry them
        // back unchanged when a key is absent.
        long rate = recipe.sampleRate;
        long channels = recipe.channels;
        long seed = recipe.seed;
        r.integer(root, "sampleRate", 8000, 96000, rate, "recipe");
        r.integer(root, "channels", 1, 2, channels, "recipe");
        r.integer(root, "seed", 0, 0xffffffffL, seed, "recipe");
        recipe.sampleRate = static_cast<int>(rate);
        recipe.channels = static_cast<int>(channels);
        recipe.seed = static_cast<std::uint32_t>(seed);
        r.number(root, "duration", 0.0, kMaxSeconds, recipe.duration, "recipe");
        r.number(root, "peak", 0.01, 1.0, recipe.peak, "recipe");
        r.boolean(root, "loop", recipe.loop, "recipe");
        r.number(root, "tempo", 20.0, 400.0, recipe.tempo, "recipe");
        r.number(root, "loopBeats", 0.0, 1024.0, recipe.loopBeats, "recipe");

        // Filled before layers and tracks are read, since both resolve their instrument names
        // here. The position of "instruments" in the JSON text does not matter.
        std::map<std::string, Instrument> named;
        if (auto it = root.find("instruments"); it != root.end() && r.object(*it, "instruments")) {
            for (const auto& [key, value] : it->items()) {
                const std::string at = "instruments." + key;
                if (!r.object(value, at)) break;
                for (const auto& [k, v] : value.items()) {
                    if (!isInstrumentKey(k)) r.fail(at, "unknown key '" + k + "'");
                }
                // named[key] creates a default instrument that is then filled in place, so keys
                // left out keep the struct's defaults.
                readInstrument(r, value, named[key], at);
            }
        }
        if (auto it = root.find("layers"); it != root.end() && !r.failed()) {
            if (!it->is_array()) r.fail("recipe", "'layers' must be a list");
            if (it->is_array() && it->size() > kMaxLayers) r.fail("recipe", "too many 'layers'");
            // A wrong type or an excessive count has already set the error by now, so the loop
            // does not start and no layer is built. It also ends after the first faulty layer. The
            // reference from emplace_back is used only within its own call, so later growth of the
            // vector can't leave it dangling.
            for (std::size_t i = 0; !r.failed() && i < it->size(); ++i) {
                readLayer(r, (*it)[i], named, recipe.layers.emplace_back(),
                          "layers[" + std::to_string(i) + "]");
            }
        }
        if (auto it = root.find("tracks"); it != root.end() && !r.failed()) {
            if (!it->is_array()) r.fail("recipe", "'tracks' must be a list");
            if (it->is_array() && it->size() > kMaxTracks) r.fail("recipe", "too many 'tracks'");
            for (std::size_t i = 0; !r.failed() && i < it->size(); ++i) {
                readTrack(r, (*it)[i], named, recipe.tracks.emplace_back(),
                          "tracks[" + std::to_string(i) + "]");
            }
        }
        // Needs no failed() test of its own, because object() returns false after an earlier
        // error.
        if (auto it = root.find("echo"); it != root.end() && r.object(*it, "echo")) {
            r.onlyKeys(*it, "echo", {"delay", "feedback", "mix"});
            r.number(*it, "delay", 0.0, 2.0, recipe.echo.delay, "echo");
            r.number(*it, "feedback", 0.0, 0.9, recipe.echo.feedback, "echo");
            r.number(*it, "mix", 0.0, 1.0, recipe.echo.mix, "echo");
        }
        // Catches empty lists as well as missing keys: "layers": [] alone is refused.
        if (!r.failed() && recipe.layers.empty() && recipe.tracks.empty()) {
            r.fail("recipe", "no 'layers' and no 'tracks': nothing to play");
        }
        // Without either of these, the loop would have no length of its own to wrap at.
        if (!r.failed() && recipe.loop && recipe.tracks.empty() && recipe.duration <= 0.0f) {
            r.fail("recipe", "a loop needs 'tracks' or a 'duration'");
        }
        // recipeFrames divides by the tempo, so it runs only once the fields have passed their
        // checks. Values that are fine singly can still add up to too much: a loop with no
        // duration, loopBeats 300 and tempo 120 lasts 300 * 0.5 = 150 s and is refused. At the
        // other end, a duration of 0.00001 s at 44100 Hz rounds to 0 frames and is refused too.
        if (!r.failed()) {
            const float seconds =
                static_cast<float>(recipeFrames(recipe)) / static_cast<float>(recipe.sampleRate);
            if (seconds <= 0.0f || seconds > static_cast<float>(kMaxSeconds)) {
                r.fail("recipe", "the sound would be " + std::to_string(seconds) + " s long");
            }
        }
    }
    result.error = r.error();
    // Fields were written straight into result.recipe, so a failure resets it and callers don't
    // receive a half-filled one.
    if (!result.ok()) result.recipe = Recipe{};
    return result;
}

RecipeResult loadRecipe(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {Recipe{}, "cannot read '" + path.string() + "'"};
    std::ostringstream text;
    // An empty file leaves `text` empty, which parseRecipe reports as invalid JSON.
    text << file.rdbuf();
    RecipeResult result = parseRecipe(text.str());
    // parseRecipe knows only positions inside the recipe, such as "layers[2]", so the file name is
    // put in front here. The error for a file that can't be opened already holds the full path.
    if (!result.ok()) result.error = path.filename().string() + ": " + result.error;
    return result;
}

}  // namespace engine::synth
