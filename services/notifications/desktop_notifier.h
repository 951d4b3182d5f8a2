#pragma once

#include <cstdint>
#include <string>

namespace services {

// One desktop notification: who sends it, its title and text, and how long it stays (ms).
struct DesktopNotification {
    std::string appName = "Zoomaloo";
    std::string title;
    std::string body;
    std::int32_t timeoutMs = 8000;
};

// The desktop's notification service (org.freedesktop.Notifications on D-Bus). show() returns
// the server's id of the shown notification, or 0 when none could be shown (logged once per
// failure with the bus's message).
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    [[nodiscard]] virtual std::uint32_t show(const DesktopNotification& notification) = 0;
};

}  // namespace services
