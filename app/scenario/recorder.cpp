/*
 * Turns recorded input events and reported commands into timed lines of text and joins them into a
 * script that can be replayed. absorbInput() and addCommand() append to one list, so its order is
 * the order in which things reached the recorder. Event times come from a table that beforeFrame()
 * fills, so that call has to come before each frame whose events are to be dated. finish() adds
 * the closing line, and script() and write() then render the list without changing it.
 */
#include "app/scenario/recorder.h"

#include <SDL.h>

#include <fstream>

#include "app/scenario/controller_buttons.h"
#include "app/scenario/script.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace app {

namespace {

const char* actionName(engine::Action a) {
    switch (a) {
        case engine::Action::MainAction:
            return "MainAction";
        case engine::Action::Back:
            return "Back";
        case engine::Action::Pause:
            return "Pause";
    }
    return "MainAction";
}

const char* sourceName(std::uint8_t source) {
    switch (source) {
        case engine::kSourceKeyPrimary:
            return "key";
        case engine::kSourceKeyAlternate:
            return "key2";
        case engine::kSourceController:
            return "controller";
        case engine::kSourcePointer:
            return "pointer";
        default:
            // Scripted input lands here, as does a source without a name of its own.
            return "script";
    }
}

}  // namespace

Recorder::Recorder(engine::World& world, engine::Input& input) : world_(world), input_(input) {
    input_.setRecording(true);
    frameStarts_.reserve(4096);
    lines_.reserve(1024);
}

void Recorder::beforeFrame() {
    const auto frames = static_cast<std::size_t>(world_.time().frameCount());
    // The table is indexed by frame count, so it may have to grow by more than one entry. A first
    // call at count 3 makes four entries, of which 0 to 2 stay at time 0.
    if (frameStarts_.size() <= frames) frameStarts_.resize(frames + 1, 0);
    frameStarts_[frames] = world_.time().unscaledTime();
}

double Recorder::frameStartTime(std::int64_t frame) const {
    // An event stamped for frame F is first seen by the frame that starts after F - 1 frames.
    const auto k = static_cast<std::size_t>(frame > 0 ? frame - 1 : 0);
    // Frame 5 reads entry 4, while frames 0 and 1 both read entry 0. A frame past the end of the
    // table gets the current time.
    if (k < frameStarts_.size()) return frameStarts_[k];
    return world_.time().unscaledTime();
}

void Recorder::absorbInput() {
    const auto& events = input_.recorded();
    // consumed_ keeps its value between calls, so an event is turned into text once, even when
    // that text is empty. This relies on the recorded list only growing while the recorder is in
    // use.
    for (; consumed_ < events.size(); ++consumed_) {
        std::string text = eventLine(events[consumed_]);
        if (!text.empty()) lines_.push_back({frameStartTime(events[consumed_].frame), text});
    }
}

void Recorder::addCommand(const std::string& text) {
    // Input that came before the command must also stand before it in the script.
    absorbInput();
    lines_.push_back({world_.time().unscaledTime(), text});
}

void Recorder::finish() {
    // A second call would otherwise add another quit line.
    if (finished_) return;
    absorbInput();
    lines_.push_back({world_.time().unscaledTime(), "quit"});
    finished_ = true;
}

std::string Recorder::eventLine(const engine::InputEvent& e) {
    using Type = engine::InputEvent::Type;
    switch (e.type) {
        case Type::Action: {
            std::string line = e.pressed ? "press" : "release";
            // A scripted MainAction is written as the bare word, because the runner assumes both
            // when they are left out. Back released from the alternate key becomes "release Back
            // key2".
            if (e.action != engine::Action::MainAction || e.source != engine::kSourceScript) {
                line += ' ';
                line += actionName(e.action);
                line += ' ';
                line += sourceName(e.source);
            }
            return line;
        }
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp: {
            std::string line = "pointer " + formatNumber(e.x) + " " + formatNumber(e.y) + " " +
                               (e.type == Type::PointerDown ? "down"
                                : e.type == Type::PointerUp ? "up"
                                                            : "move");
            // The runner reads a missing pointer number as 0, so only other pointers are written
            // out.
            if (e.pointer != 0) {
                // Appended in two steps: GCC 12 warns falsely (-Wrestrict) about " " + a string.
                line += ' ';
                line += std::to_string(e.pointer);
            }
            return line;
        }
        case Type::Wheel:
            // The vertical amount goes first, in the order the wheel command reads it.
            return "wheel " + formatNumber(e.y) + " " + formatNumber(e.x);
        case Type::Text:
            return "text " + std::string(e.textView());
        case Type::Key: {
            // A controller's remappable buttons arrive as keys past the keyboard's codes.
            if (std::string button = controllerButtonLine(e); !button.empty()) return button;
            if (e.key >= engine::Input::kControllerButtonKey) return {};
            const char* name = SDL_GetKeyName(e.key);
            // SDL gives an empty name for a key it cannot name, and such an event leaves no line.
            if (!name || !*name) return {};
            // Names like "Left Shift" keep one word in the script.
            std::string word = name;
            for (char& c : word)
                if (c == ' ') c = '_';
            return "key " + word + (e.pressed ? " down" : " up");
        }
    }
    return {};
}

std::string Recorder::script(std::uint64_t seed) const {
    std::string out = "# Recorded by zoomaloo; replay with --seed " + std::to_string(seed) + "\n";
    // Lines go out in list order. parseScript() sorts by time but keeps this order among equal
    // times.
    for (const Line& l : lines_)
        out += formatNumber(l.time) + " " + l.text + "\n";
    return out;
}

bool Recorder::write(const std::filesystem::path& path, std::uint64_t seed,
                     std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush makes a write error, such as a full disk, show up here and not unnoticed when the
    // stream closes.
    if (!out || !(out << script(seed)) || !out.flush()) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace app
