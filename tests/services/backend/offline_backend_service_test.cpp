/*
 * Checks the backend used when there is no server to talk to, and the factory that chooses it. A
 * call on the offline backend fails with NetworkDown, but the answer goes through the main thread
 * queue and arrives at the next drain, not inside the call. The factory test looks only at which
 * type comes back for a given configuration.
 */
#include <gtest/gtest.h>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_factory.h"
#include "services/backend/offline_backend_service.h"
#include "tests/services/backend/support/main_thread_pump.h"

namespace services {
namespace {

TEST(OfflineBackend, EveryCallFailsWithNetworkDownOnTheNextDrain) {
    engine::MainThreadQueue queue;
    OfflineBackendService backend(queue);
    int failures = 0;
    int calls = 0;
    // Takes auto& because the result types differ from call to call. Calls and failures are
    // counted apart, so a callback with the wrong error can be told from one that never ran.
    auto expectDown = [&](auto& result) {
        ++calls;
        if (!result.ok() && result.error().kind == BackendErrorKind::NetworkDown) ++failures;
    };
    backend.loginWithDevice("d", true, [&](auto r) { expectDown(r); });
    backend.linkDevice("d", true, [&](auto r) { expectDown(r); });
    backend.unlinkDevice("", [&](auto r) { expectDown(r); });
    backend.unlinkCustomId([&](auto r) { expectDown(r); });
    backend.unlinkAltDevice([&](auto r) { expectDown(r); });
    backend.getAccountInfo([&](auto r) { expectDown(r); });
    backend.linkSocial("t", true, [&](auto r) { expectDown(r); });
    backend.unlinkSocial([&](auto r) { expectDown(r); });
    backend.updateDisplayName("Name", [&](auto r) { expectDown(r); });
    backend.getPlayerProfile([&](auto r) { expectDown(r); });
    backend.updateAvatarUrl("", [&](auto r) { expectDown(r); });
    backend.updateUserData({{"k", "v"}}, {}, [&](auto r) { expectDown(r); });
    backend.getUserData({}, [&](auto r) { expectDown(r); });
    backend.updateStatistics({{"TotalFans", 1}}, [&](auto r) { expectDown(r); });
    backend.getLeaderboard("TotalFans", 0, 50, [&](auto r) { expectDown(r); });
    backend.getLeaderboardAroundPlayer("TotalFans", 10, [&](auto r) { expectDown(r); });
    backend.getFriendsLeaderboard("TotalFans", 0, 50, [&](auto r) { expectDown(r); });
    backend.getFriendsLeaderboardAroundPlayer("TotalFans", 100, [&](auto r) { expectDown(r); });
    backend.getTitleData({}, [&](auto r) { expectDown(r); });
    backend.sendAnalyticsEvents({}, [&](auto r) { expectDown(r); });
    backend.submitUserReport({}, [&](auto r) { expectDown(r); });
    backend.getUserData({}, nullptr);  // a null callback is allowed and dropped

    EXPECT_EQ(calls, 0) << "callbacks must wait for the main thread's drain";
    queue.drain();
    // There were 22 calls, but the last had no callback, which leaves 21 to count.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(failures, 21);
    EXPECT_FALSE(backend.loggedIn());
}

TEST(OfflineBackend, FactoryFallsBackWithoutAnAddress) {
    engine::MainThreadQueue queue;
    // No configuration and a configuration with port 0 both mean that there is no address.
    auto offline = makeBackendService(std::nullopt, queue);
    EXPECT_NE(dynamic_cast<OfflineBackendService*>(offline.get()), nullptr);
    HttpBackendConfig noPort;
    noPort.endpoint.port = 0;
    auto alsoOffline = makeBackendService(noPort, queue);
    EXPECT_NE(dynamic_cast<OfflineBackendService*>(alsoOffline.get()), nullptr);
    HttpBackendConfig real;
    // Any port other than 0 serves here; nothing has to listen on it, since the test makes no
    // call.
    real.endpoint.port = 1;
    auto http = makeBackendService(real, queue);
    EXPECT_NE(dynamic_cast<HttpBackendService*>(http.get()), nullptr);
}

}  // namespace
}  // namespace services
