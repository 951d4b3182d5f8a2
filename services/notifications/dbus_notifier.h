#pragma once

#include <string>

#include "services/notifications/desktop_notifier.h"

typedef struct _GDBusConnection GDBusConnection;

namespace services {

// Notifications through GDBus: org.freedesktop.Notifications.Notify on the session bus, or on
// the bus at `address` (a private bus in tests). The connection is made on first use and kept;
// a bus that cannot be reached is tried again on the next notification.
class DbusNotifier final : public DesktopNotifier {
  public:
    // Empty address: the session bus of the environment (DBUS_SESSION_BUS_ADDRESS).
    explicit DbusNotifier(std::string address = {});
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    [[nodiscard]] std::uint32_t show(const DesktopNotification& notification) override;

  private:
    bool connect();

    std::string address_;
    GDBusConnection* connection_ = nullptr;
};

}  // namespace services
