/*
 * Turns a log call into a time-stamped event and passes it to the BackendManager instance, which
 * queues and sends it. The two logEvent overloads differ only in storing a text or a number.
 * Without a manager, events are dropped with a debug message.
 */
#include "game/online/analytics.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "engine/clock/device_clock.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "game/online/backend_manager.h"

namespace zoomaloo::analytics {

namespace {

// Prefers the current world's DeviceClock, whose seconds become milliseconds (1.5 gives 1500), and
// falls back to the system clock when there is no world or no such service.
std::int64_t nowMs() {
    if (engine::World* w = engine::World::current())
        if (auto* clock = engine::findService<engine::DeviceClock>(*w))
            return static_cast<std::int64_t>(clock->now() * 1000.0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void queue(protocol::AnalyticsEvent event) {
    if (!BackendManager::instance) {
        spdlog::debug("analytics: no backend manager; \"{}\" dropped", event.name);
        return;
    }
    BackendManager::instance->LogEvent(std::move(event));
}

}  // namespace

void logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    protocol::AnalyticsEvent e;
    e.name = name;
    e.paramName = parameter;
    e.paramValue.text = value;
    e.timeMs = nowMs();
    queue(std::move(e));
}

void logEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    protocol::AnalyticsEvent e;
    e.name = name;
    e.paramName = parameter;
    // Marks the value as a number; the text overload leaves this flag at its default.
    e.paramValue.isNumber = true;
    e.paramValue.number = value;
    // Taken at logging, so an event that waits offline keeps its own time.
    e.timeMs = nowMs();
    queue(std::move(e));
}

void setSignUpMethod(const std::string& method) {
    // Without a manager the call does nothing and logs nothing.
    if (BackendManager::instance) BackendManager::instance->SetSignUpMethod(method);
}

}  // namespace zoomaloo::analytics

namespace zoomaloo {

void AnalyticsStartup::start() {
    analytics::setSignUpMethod("Device");
}

}  // namespace zoomaloo
