// The listener's registry of open connections: the idle sweep closes exactly the connections
// whose idle time is up, a stop reaches every one, and a closer may remove its own connection.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/http/connection_registry.h"

namespace server::http {
namespace {

struct FakeConnection {
    std::atomic<std::int64_t> idleUntilMs{ConnectionRegistry::kNotIdle};
    int closedIdle = 0;
    int closedWaiting = 0;
};

ConnectionRegistry::Key enroll(ConnectionRegistry& r, FakeConnection& c) {
    return r.enroll({[&c] { ++c.closedWaiting; }, [&c] { ++c.closedIdle; }, &c.idleUntilMs});
}

TEST(ConnectionRegistry, TheSweepClosesOnlyConnectionsWhoseIdleTimeIsUp) {
    struct Case {
        std::int64_t idleUntilMs;
        bool closed;  // by a sweep at 1000 ms
    };
    const std::vector<Case> cases{{ConnectionRegistry::kNotIdle, false},  // reading or working
                                  {999, true},
                                  {1000, true},  // due at its very millisecond
                                  {1001, false},
                                  {-5, true}};
    ConnectionRegistry registry;
    std::vector<std::unique_ptr<FakeConnection>> connections;
    for (const Case& c : cases) {
        connections.push_back(std::make_unique<FakeConnection>());
        connections.back()->idleUntilMs = c.idleUntilMs;
        enroll(registry, *connections.back());
    }
    EXPECT_EQ(registry.closeIdle(1000), 3u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(connections[i]->closedIdle, cases[i].closed ? 1 : 0) << "case " << i;
        EXPECT_EQ(connections[i]->closedWaiting, 0) << "case " << i;
    }
}

TEST(ConnectionRegistry, AStopReachesEveryConnectionAndALeftOneIsNotSwept) {
    ConnectionRegistry registry;
    FakeConnection a;
    FakeConnection b;
    FakeConnection gone;
    enroll(registry, a);
    enroll(registry, b);
    const auto key = enroll(registry, gone);
    gone.idleUntilMs = 0;
    registry.leave(key);
    EXPECT_EQ(registry.closeIdle(1'000'000), 0u);
    registry.closeAllWaiting();
    EXPECT_EQ(a.closedWaiting, 1);
    EXPECT_EQ(b.closedWaiting, 1);
    EXPECT_EQ(gone.closedWaiting + gone.closedIdle, 0);
}

// A closer may drop the last hold on its connection, whose going removes it from the registry:
// that must not wait for the lock the sweep or the stop holds.
TEST(ConnectionRegistry, AClosingConnectionMayLeaveFromItsCloser) {
    ConnectionRegistry registry;
    std::atomic<std::int64_t> idleUntil{0};
    ConnectionRegistry::Key key;
    int left = 0;
    const auto leave = [&] {
        registry.leave(key);
        ++left;
    };
    key = registry.enroll({leave, leave, &idleUntil});
    EXPECT_EQ(registry.closeIdle(1), 1u);
    EXPECT_EQ(left, 1);
    registry.closeAllWaiting();  // it is gone: nothing to call
    EXPECT_EQ(left, 1);

    key = registry.enroll({leave, leave, &idleUntil});
    registry.closeAllWaiting();
    EXPECT_EQ(left, 2);
}

}  // namespace
}  // namespace server::http
