#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace zoo_test {

// An ordered record of hook calls shared by several probes: "label:hook".
struct HookLog {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
    [[nodiscard]] std::string joined() const {
        std::string out;
        for (const auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void clear() { lines.clear(); }
};

// A component that counts and logs its hooks and can run test code inside any of them.
struct Probe : engine::Behaviour<Probe> {
    Probe() = default;
    Probe(HookLog* sink, std::string name) : log(sink), label(std::move(name)) {}

    HookLog* log = nullptr;
    std::string label;
    int creates = 0, enables = 0, starts = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0,
        disables = 0, destroys = 0;
    std::function<void(Probe&)> onCreateFn, onEnableFn, onStartFn, onUpdateFn, onLateFn,
        onDisableFn, onDestroyFn;

    void onCreate() override { hook("create", ++creates, onCreateFn); }
    void onEnable() override { hook("enable", ++enables, onEnableFn); }
    void start() override { hook("start", ++starts, onStartFn); }
    void update() override { hook("update", ++updates, onUpdateFn); }
    void fixedUpdate() override { hook("fixed", ++fixedUpdates, noFn_); }
    void lateUpdate() override { hook("late", ++lateUpdates, onLateFn); }
    void onDisable() override { hook("disable", ++disables, onDisableFn); }
    void onDestroy() override { hook("destroy", ++destroys, onDestroyFn); }

  private:
    void hook(const char* name, int /*count*/, std::function<void(Probe&)>& fn) {
        if (log && !quiet(name)) log->add(label + ":" + name);
        if (fn) fn(*this);
    }
    // Per-frame hooks would drown the life-cycle lines; they are only counted.
    static bool quiet(const std::string& name) {
        return name == "update" || name == "fixed" || name == "late";
    }
    std::function<void(Probe&)> noFn_;
};

}  // namespace zoo_test
