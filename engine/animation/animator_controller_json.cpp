/*
 * Turns JSON text into an AnimatorController, or into one error message that names the source and
 * the place in the document. Parameters, shared clips, states, the default state and transitions
 * are read in that order, because states look up clips by name and transitions look up states and
 * parameters. One Reader passes through all the helpers and remembers the first failure, which
 * loops and later steps test with ok() in order to stop. The controller is handed over only if
 * nothing failed; loading from a path adds reading the file and logging the error.
 */
#include "engine/animation/animator_controller_json.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Collects the first error with its place; later reads become no-ops.
class Reader {
  public:
    // Keeps only a view, so the source text must outlive the Reader.
    explicit Reader(std::string_view source) : source_(source) {}

    // Returns false every time, so that callers can report and leave in one statement. With the
    // source hero.json, a third state without a name gives: hero.json: states[2]: missing "name".
    bool fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = std::string(source_) + ": " + where + ": " + what;
        return false;
    }
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

    // An absent optional key leaves out as it was, so the caller's initial value serves as the
    // default. A value of the wrong type fails even when the key is optional.
    bool string(const Json& obj, const char* key, const std::string& where, std::string& out,
                bool required) {
        auto it = obj.find(key);
        if (it == obj.end())
            return required ? fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->is_string()) return fail(where, std::string("\"") + key + "\" is not a string");
        out = it->get<std::string>();
        return true;
    }
    // Accepts whole and fractional numbers alike; an absent key keeps the value already in out.
    bool number(const Json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) return fail(where, std::string("\"") + key + "\" is not a number");
        out = it->get<float>();
        return true;
    }
    bool boolean(const Json& obj, const char* key, const std::string& where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return fail(where, std::string("\"") + key + "\" is not true/false");
        out = it->get<bool>();
        return true;
    }
    // An optional array member; null when absent.
    const Json* array(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            // Null is returned here as well, so callers tell a bad value from an absent one by
            // ok().
            fail(where, std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        // Points into the parsed document, so it is usable only as long as the root value lives.
        return &*it;
    }

  private:
    std::string_view source_;
    std::string error_;
};

// Serves both the shared clip list and clips written inside a state. An empty name passes here
// because the two callers treat it differently: the first refuses it, the second fills in the
// state's name.
bool readClip(Reader& r, const Json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_object()) return r.fail(where, "a clip is an object");
    r.string(j, "name", where, clip.name, false);
    if (const Json* frames = r.array(j, "frames", where)) {
        for (const Json& f : *frames) {
            if (!f.is_string()) return r.fail(where, "frames are sprite names");
            clip.frames.push_back(f.get<std::string>());
        }
    }
    r.number(j, "frameRate", where, clip.frameRate);
    // Refuses zero and negative rates; when the key is absent, the clip's own default is what gets
    // tested.
    if (r.ok() && !(clip.frameRate > 0)) return r.fail(where, "\"frameRate\" must be above 0");
    r.boolean(j, "loop", where, clip.loop);
    if (const Json* events = r.array(j, "events", where)) {
        for (std::size_t i = 0; i < events->size() && r.ok(); ++i) {
            const Json& e = (*events)[i];
            const std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!e.is_object()) return r.fail(at, "an event is an object");
            AnimationEvent ev;
            r.number(e, "time", at, ev.time);
            r.string(e, "function", at, ev.function, true);
            r.string(e, "string", at, ev.stringParameter, false);
            float intValue = 0;
            r.number(e, "int", at, intValue);
            ev.intParameter = static_cast<int>(intValue);
            r.number(e, "float", at, ev.floatParameter);
            // Pushed even if a read above failed: the loop then stops, and the false result makes
            // the caller abandon the clip.
            clip.events.push_back(std::move(ev));
        }
    }
    return r.ok();
}

bool readParameters(Reader& r, const Json& root, AnimatorController& c) {
    const Json* params = r.array(root, "parameters", "root");
    if (!params) return r.ok();
    for (std::size_t i = 0; i < params->size() && r.ok(); ++i) {
        const Json& p = (*params)[i];
        const std::string at = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) return r.fail(at, "a parameter is an object");
        std::string name, type;
        r.string(p, "name", at, name, true);
        r.string(p, "type", at, type, true);
        if (!r.ok()) return false;
        // Checked here because addParameter only asserts it, while a mistake in a file has to end
        // in an error message.
        if (c.parameterIndex(name) >= 0) return r.fail(at, "\"" + name + "\" is defined twice");
        auto def = p.find("default");
        if (type == "bool" || type == "trigger") {
            bool value = false;
            // A trigger's default is checked for its type but then dropped, since addTrigger takes
            // no value.
            r.boolean(p, "default", at, value);
            if (type == "bool")
                c.addBool(name, value);
            else
                c.addTrigger(name);
        } else if (type == "int") {
            // Tested by hand because Reader::number would let fractions through: 3 passes, while
            // 1.5 and even 3.0 are refused.
            if (def != p.end() && !def->is_number_integer())
                return r.fail(at, "\"default\" is not a whole number");
            c.addInt(name, def != p.end() ? def->get<int>() : 0);
        } else if (type == "float") {
            float value = 0;
            r.number(p, "default", at, value);
            c.addFloat(name, value);
        } else {
            return r.fail(at, "unknown type \"" + type + "\" (bool, int, float, trigger)");
        }
    }
    return r.ok();
}

// The result in out is complete only when this returns true; the caller drops it otherwise.
bool readCondition(Reader& r, const Json& j, const std::string& at, AnimatorController& c,
                   AnimatorCondition& out) {
    static const std::map<std::string, AnimatorCondition::Mode, std::less<>> kModes = {
        {"if", AnimatorCondition::Mode::If},
        {"ifNot", AnimatorCondition::Mode::IfNot},
        {"greater", AnimatorCondition::Mode::Greater},
        {"less", AnimatorCondition::Mode::Less},
        {"equals", AnimatorCondition::Mode::Equals},
        {"notEqual", AnimatorCondition::Mode::NotEqual},
    };
    if (!j.is_object()) return r.fail(at, "a condition is an object");
    // A condition without a mode is a plain "if", which suits bools and triggers.
    std::string parameter, mode = "if";
    r.string(j, "parameter", at, parameter, true);
    r.string(j, "mode", at, mode, false);
    r.number(j, "threshold", at, out.threshold);
    if (!r.ok()) return false;
    // Works only because the parameters were read into the controller earlier.
    out.parameter = c.parameterIndex(parameter);
    if (out.parameter < 0) return r.fail(at, "unknown parameter \"" + parameter + "\"");
    auto it = kModes.find(mode);
    if (it == kModes.end()) return r.fail(at, "unknown mode \"" + mode + "\"");
    out.mode = it->second;
    return true;
}

bool readTransitions(Reader& r, const Json& root, AnimatorController& c) {
    const Json* list = r.array(root, "transitions", "root");
    if (!list) return r.ok();
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& t = (*list)[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return r.fail(at, "a transition is an object");
        std::string from, to;
        r.string(t, "from", at, from, true);
        r.string(t, "to", at, to, true);
        if (!r.ok()) return false;
        const int toIndex = c.stateIndex(to);
        if (toIndex < 0) return r.fail(at, "unknown state \"" + to + "\"");
        int fromIndex = AnimatorTransition::kAnyState;
        // The word "any" is matched before the state lookup, so as a source it means any state
        // even if a state bears that name.
        if (from != "any") {
            fromIndex = c.stateIndex(from);
            if (fromIndex < 0) return r.fail(at, "unknown state \"" + from + "\"");
        }
        // The reference stays good for the rest of this pass, since only its own conditions grow
        // until the next transition is added. Keys absent below keep the struct's defaults, such
        // as exitTime 1.
        AnimatorTransition& tr =
            fromIndex < 0 ? c.addAnyStateTransition(toIndex) : c.addTransition(fromIndex, toIndex);
        r.boolean(t, "hasExitTime", at, tr.hasExitTime);
        r.number(t, "exitTime", at, tr.exitTime);
        r.number(t, "duration", at, tr.duration);
        r.boolean(t, "canTransitionToSelf", at, tr.canTransitionToSelf);
        if (const Json* conditions = r.array(t, "conditions", at)) {
            for (std::size_t k = 0; k < conditions->size() && r.ok(); ++k) {
                AnimatorCondition cond;
                if (readCondition(r, (*conditions)[k],
                                  at + ".conditions[" + std::to_string(k) + "]", c, cond))
                    tr.conditions.push_back(cond);
            }
        }
    }
    return r.ok();
}

}  // namespace

AnimatorControllerLoad parseAnimatorController(std::string_view text, std::string_view source) {
    Reader r(source);
    AnimatorControllerLoad result;
    // The last argument turns exceptions off, so malformed text yields a discarded value, tested
    // next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        r.fail("text", "not valid JSON");
        result.error = r.error();
        return result;
    }
    if (!root.is_object()) {
        r.fail("root", "not an object");
        result.error = r.error();
        return result;
    }
    auto c = std::make_shared<AnimatorController>();
    // The result can be ignored because the Reader keeps the failure and the steps below test
    // ok().
    readParameters(r, root, *c);

    std::map<std::string, AnimationClip, std::less<>> clips;
    if (const Json* list = r.array(root, "clips", "root")) {
        for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
            AnimationClip clip;
            const std::string at = "clips[" + std::to_string(i) + "]";
            if (!readClip(r, (*list)[i], at, clip)) break;
            if (clip.name.empty()) {
                r.fail(at, "a shared clip needs a \"name\"");
                break;
            }
            // A repeated clip name replaces the earlier clip, unlike parameters and states, where
            // a duplicate is an error.
            clips[clip.name] = std::move(clip);
        }
    }
    const Json* states = r.ok() ? r.array(root, "states", "root") : nullptr;
    // Covers both a missing and an empty list. A "states" value of the wrong type has already
    // failed, so its own message stands.
    if (r.ok() && (!states || states->empty())) r.fail("root", "\"states\" lists no state");
    for (std::size_t i = 0; r.ok() && states && i < states->size(); ++i) {
        const Json& s = (*states)[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            r.fail(at, "a state is an object");
            break;
        }
        std::string name;
        float speed = 1;
        r.string(s, "name", at, name, true);
        r.number(s, "speed", at, speed);
        if (!r.ok()) break;
        if (c->stateIndex(name) >= 0) {
            r.fail(at, "\"" + name + "\" is defined twice");
            break;
        }
        AnimationClip clip;
        // A string names a shared clip, any other value is read as an inline clip, and without the
        // key the state gets a default-constructed one.
        auto it = s.find("clip");
        if (it != s.end() && it->is_string()) {
            auto found = clips.find(it->get<std::string>());
            if (found == clips.end()) {
                r.fail(at, "unknown clip \"" + it->get<std::string>() + "\"");
                break;
            }
            // Copied, so several states can use one shared clip, and addState sorts the events of
            // the state's own copy.
            clip = found->second;
        } else if (it != s.end()) {
            if (!readClip(r, *it, at + ".clip", clip)) break;
            if (clip.name.empty()) clip.name = name;
        }
        c->addState(name, std::move(clip), speed);
    }
    if (r.ok()) {
        std::string initial;
        // When this is absent or empty, the first state listed remains the default, as addState
        // arranged.
        r.string(root, "defaultState", "root", initial, false);
        if (!initial.empty()) {
            if (c->stateIndex(initial) < 0)
                r.fail("defaultState", "unknown state \"" + initial + "\"");
            else
                c->setDefaultState(c->stateIndex(initial));
        }
    }
    // Comes last because transitions turn state and parameter names into indices, which must exist
    // by then.
    if (r.ok()) readTransitions(r, root, *c);
    if (!r.ok()) {
        result.error = r.error();
        return result;
    }
    // Reached only without errors, so a half-built controller never leaves this function.
    result.controller = std::move(c);
    return result;
}

// Failures to open and failures to parse both end in result.error and are logged once, at the end;
// parseAnimatorController itself logs nothing, which leaves reporting to those who call it
// directly.
AnimatorControllerLoad loadAnimatorController(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    AnimatorControllerLoad result;
    if (!in) {
        result.error = path.string() + ": cannot be opened";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = parseAnimatorController(text.str(), path.string());
    }
    if (!result) spdlog::error("animation controller not loaded: {}", result.error);
    return result;
}

}  // namespace engine
