/*
 * Turns the events waiting in the backend manager's outbox into plain strings, so tests can
 * compare and count them without knowing the entry type.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/online/backend_manager.h"
#include "game/online/online_outbox.h"

namespace zoomaloo::testing {

// Every analytics event waiting in the online outbox, oldest first, as "name|parameter|value".
inline std::vector<std::string> outboxEvents() {
    std::vector<std::string> out;
    // No manager gives the same result as no events, so a test that expects none must first ensure
    // there is one.
    if (!BackendManager::instance) return out;
    for (const OnlineOutbox::Entry& e : BackendManager::instance->outbox().entries()) {
        if (e.kind != OnlineOutbox::Kind::Event) continue;
        const auto& v = e.event.paramValue;
        out.push_back(e.event.name + "|" + e.event.paramName + "|" +
                      (v.isNumber ? std::to_string(v.number) : v.text));
    }
    return out;
}

// Matches the whole joined text, so a bare event name counts nothing.
inline long outboxCount(const std::string& event) {
    const auto all = outboxEvents();
    return std::count(all.begin(), all.end(), event);
}

}  // namespace zoomaloo::testing
