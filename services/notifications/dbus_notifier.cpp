/*
 * Shows a notification by calling the desktop's notification service over D-Bus and waiting for
 * the answer. Each show first makes sure there is a connection, then packs the arguments, calls
 * Notify and unpacks the returned id. The connection is the only state kept between calls; a
 * failed call drops it, so the next show opens a new one.
 */
#include "services/notifications/dbus_notifier.h"

#include <gio/gio.h>
#include <spdlog/spdlog.h>

namespace services {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// The call is synchronous, so this is also how long show() can hold up its thread waiting for the
// reply to Notify.
constexpr int kCallTimeoutMs = 2000;

}  // namespace

DbusNotifier::DbusNotifier(std::string address) : address_(std::move(address)) {}

DbusNotifier::~DbusNotifier() {
    if (connection_) g_object_unref(connection_);
}

// Returns at once when a connection is held. Otherwise connection_ stays null on failure, which is
// what makes the next call try again.
bool DbusNotifier::connect() {
    if (connection_) return true;
    GError* error = nullptr;
    if (address_.empty()) {
        connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    } else {
        // An explicit address gets its own connection. The message-bus flag makes GDBus register
        // with the bus daemon, which is needed before calls can be routed to a named service.
        connection_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
    }
    if (!connection_) {
        spdlog::error("notifications: no session bus{}: {}",
                      address_.empty() ? std::string{} : " at " + address_,
                      error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return false;
    }
    return true;
}

std::uint32_t DbusNotifier::show(const DesktopNotification& n) {
    if (!connect()) return 0;
    GVariantBuilder actions;
    // Both builders live on the stack and need no clearing here: g_variant_new ends them when it
    // packs the tuple. The actions stay empty, so the notification offers no buttons.
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("zoomaloo"));
    GError* error = nullptr;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, kService, kPath, kService, "Notify",
        g_variant_new("(susssasa{sv}i)", n.appName.c_str(), 0u, "", n.title.c_str(), n.body.c_str(),
                      &actions, &hints, n.timeoutMs),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    // Any failure lands here, including a time-out or an error sent back by the service, and each
    // one gives up the connection. Clearing the pointer after the unref keeps the destructor from
    // releasing it twice.
    if (!reply) {
        spdlog::error("notifications: Notify failed: {}", error ? error->message : "unknown error");
        if (error) g_error_free(error);
        // A bus that went away is reconnected next time.
        g_object_unref(connection_);
        connection_ = nullptr;
        return 0;
    }
    std::uint32_t id = 0;
    // The call was given "(u)" as its expected reply type, so a reply that reaches this line has
    // the shape being unpacked.
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
}

}  // namespace services
