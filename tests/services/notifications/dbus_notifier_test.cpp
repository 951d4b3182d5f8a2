// The reminder reaches a real D-Bus: a private dbus-daemon with a stand-in notification server
// (owning org.freedesktop.Notifications) that records each Notify call.
#include "services/notifications/dbus_notifier.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services {
namespace {

// A private session bus for one test: dbus-daemon started with --print-address.
class PrivateBus {
  public:
    // Forks dbus-daemon with its standard output on a pipe and blocks until the daemon prints its
    // address line. If the daemon cannot be started, the pipe closes without data and address()
    // stays empty, which the tests check first.
    PrivateBus() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            // Reached when execlp fails. _exit skips the exit handlers and stdio buffers the child
            // inherited from the test process.
            _exit(127);
        }
        // The parent drops its write end; while it held one, read would never report end of file
        // after a dead child and the loop below would hang.
        close(out[1]);
        char buf[512];
        std::string line;
        // One read may bring part of the line, so pieces are joined until a newline arrives, or
        // until end of file or an error.
        for (ssize_t n;
             line.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0;)
            line.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        address_ = line.substr(0, line.find('\n'));
    }
    ~PrivateBus() {
        // pid_ is still -1 when the pipe or the fork failed, and kill with -1 would signal every
        // process the user may signal. waitpid then reaps the daemon so that no zombie remains.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    [[nodiscard]] const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

// GDBus checks incoming calls against this description, so the order and types of the "in"
// arguments must agree with the format string in onCall.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// The notification server: owns the name on the private bus and answers Notify with ids 1, 2...
class FakeNotificationServer {
  public:
    struct Call {
        std::string app, summary, body;
    };

    // Connects and serves on a thread of its own, leaving the test thread free to block in show().
    // The context becomes that thread's default before the object is registered, because GDBus
    // delivers calls to the context that is default at registration.
    explicit FakeNotificationServer(const std::string& address) {
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this, address] {
            g_main_context_push_thread_default(context_);
            GError* error = nullptr;
            connection_ = g_dbus_connection_new_for_address_sync(
                address.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
            if (connection_) {
                GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
                static const GDBusInterfaceVTable vtable = {
                    &FakeNotificationServer::onCall, nullptr, nullptr, {}};
                // The object is registered before the name is requested, so whoever finds the name
                // owned also finds the object.
                g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                                  node->interfaces[0], &vtable, this, nullptr,
                                                  nullptr);
                // The registration holds its own reference to the interface description.
                g_dbus_node_info_unref(node);
                GVariant* r = g_dbus_connection_call_sync(
                    connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus", "RequestName",
                    g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
                    G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
                if (r) g_variant_unref(r);
            } else if (error) {
                g_error_free(error);
            }
            // Set on failure too, or the constructor would spin for ever; the test then fails on
            // the returned id.
            ready_ = true;
            g_main_loop_run(loop_);
            if (connection_) g_object_unref(connection_);
            g_main_context_pop_thread_default(context_);
        });
        while (!ready_)
            std::this_thread::yield();
    }
    ~FakeNotificationServer() {
        g_main_loop_quit(loop_);
        g_main_context_wakeup(context_);
        // The thread uses the loop and the context until it ends, so both are released after the
        // join.
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    std::vector<Call> calls() {
        // Returns a copy under the lock, as onCall appends from the server thread.
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* params, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto* server = static_cast<FakeNotificationServer*>(self);
        if (std::string(method) != "Notify") return;
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 timeout = 0;
        GVariantIter *actions = nullptr, *hints = nullptr;
        // The "&s" strings are borrowed from params and are not freed; Call copies them. The two
        // iterators are allocated here and freed below.
        g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body,
                      &actions, &hints, &timeout);
        guint32 id = 0;
        {
            std::lock_guard lock(server->mutex_);
            server->calls_.push_back({app, summary, body});
            // The id is the size after the push: 1 for the first call, 2 for the second, so never
            // the 0 that means nothing was shown.
            id = static_cast<guint32>(server->calls_.size());
        }
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        // Consumes both the floating reply and the invocation, so neither is released here.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    }

    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::mutex mutex_;
    std::vector<Call> calls_;
};

TEST(DbusNotifier, TheReminderIsANotifyCallOnTheBus) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    // Declared after the bus and so destroyed before it: the server disconnects while the daemon
    // still runs.
    FakeNotificationServer server(bus.address());
    DbusNotifier notifier(bus.address());
    const std::uint32_t id =
        notifier.show({"Zoomaloo", "Zoomaloo",
                       "Hey Champ, your Hoofling is waiting for a ride! Lets play!", 8000});
    EXPECT_EQ(id, 1u);
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].app, "Zoomaloo");
    EXPECT_EQ(calls[0].summary, "Zoomaloo");
    EXPECT_EQ(calls[0].body, "Hey Champ, your Hoofling is waiting for a ride! Lets play!");
    EXPECT_EQ(notifier.show({"Zoomaloo", "Again", "Second", 1000}), 2u);
}

TEST(DbusNotifier, NoServerOrNoBusShowsNothingAndSaysSo) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    DbusNotifier nobodyListens(bus.address());
    // The bus is up but nobody owns the notification name; the second notifier below has no bus at
    // all. Both cases give id 0.
    EXPECT_EQ(nobodyListens.show({"Zoomaloo", "t", "b", 1000}), 0u);
    DbusNotifier noBus("unix:path=/nonexistent/zoomaloo-bus");
    EXPECT_EQ(noBus.show({"Zoomaloo", "t", "b", 1000}), 0u);
}

}  // namespace
}  // namespace services
