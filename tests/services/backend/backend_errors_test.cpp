// Every error kind of the HTTP backend client, each against a real loopback peer: nothing
// listening, a listener that never answers, and servers that answer wrongly.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/backend/http_backend_service.h"
#include "tests/services/backend/support/main_thread_pump.h"
#include "tests/services/backend/support/scripted_server.h"
#include "tests/services/backend/support/stalled_listener.h"

namespace services {
namespace {

using testing::await;

// Only the port differs between tests. The 300 ms request timeout is what ends the login against
// the stalled listener. It must stay far below the 30 s guard of await, because await's own
// give-up error also has the kind TimedOut.
HttpBackendConfig configFor(std::uint16_t port) {
    HttpBackendConfig config;
    config.titleId = "A1B2C";
    config.endpoint.port = port;
    config.endpoint.connectTimeout = std::chrono::milliseconds(500);
    config.endpoint.requestTimeout = std::chrono::milliseconds(300);
    return config;
}

// Blocks until the callback has run, draining the queue on this thread meanwhile, so a test can
// look at backend.loggedIn() straight after it returns.
BackendResult<LoginResult> login(engine::MainThreadQueue& queue, BackendService& backend) {
    return await<LoginResult>(
        queue, [&](auto done) { backend.loginWithDevice("device-1", true, std::move(done)); });
}

TEST(BackendErrors, NoServerListeningIsNetworkDown) {
    engine::MainThreadQueue queue;
    // The queue is declared before the client because the client is given a reference to it;
    // locals are destroyed in reverse order, so the queue outlives its user.
    HttpBackendService backend(configFor(testing::freeLoopbackPort()), queue);
    const auto result = login(queue, backend);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendErrorKind::NetworkDown) << result.error().describe();
    // No HTTP reply was received, so there is no status to report and the field stays 0.
    EXPECT_EQ(result.error().httpStatus, 0);
    EXPECT_FALSE(backend.loggedIn());
}

TEST(BackendErrors, ServerThatNeverAnswersIsTimedOut) {
    engine::MainThreadQueue queue;
    testing::StalledListener stalled;
    HttpBackendService backend(configFor(stalled.port()), queue);
    const auto result = login(queue, backend);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendErrorKind::TimedOut) << result.error().describe();
}

// One row of the table: the reply the server is told to send and the error the client must make of
// it. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
struct BadReply {
    const char* name;
    int status;
    const char* body;
    BackendErrorKind kind;
    protocol::ErrorCode code;  // for Rejected
    const char* codeText;      // for Rejected
};

class BackendBadReplies : public ::testing::TestWithParam<BadReply> {};

TEST_P(BackendBadReplies, MapToTheRightError) {
    const BadReply& c = GetParam();
    engine::MainThreadQueue queue;
    testing::ScriptedServer server(c.status, c.body);
    HttpBackendService backend(configFor(server.port()), queue);
    const auto result = login(queue, backend);
    ASSERT_FALSE(result.ok());
    const BackendError& error = result.error();
    EXPECT_EQ(error.kind, c.kind) << error.describe();
    EXPECT_EQ(error.httpStatus, c.status);
    // Rows of kind BadResponse leave both code columns empty, and those are not compared.
    if (c.kind == BackendErrorKind::Rejected) {
        EXPECT_EQ(error.serverCode, c.code);
        EXPECT_EQ(error.serverCodeText, c.codeText);
    }
    EXPECT_FALSE(backend.loggedIn()) << "a failed login must not leave a session behind";
}

// The body decides the kind, not the status alone. A 200 with an unreadable or incomplete body is
// BadResponse, and so is a 502 with plain text. A 400 or 418 with a readable error object is
// Rejected. A code the client does not know, such as teapot_full, becomes Internal while its text
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Replies, BackendBadReplies,
    ::testing::Values(
        BadReply{"GarbageBody", 200, "<html>hello", BackendErrorKind::BadResponse, {}, ""},
        BadReply{
            "MissingFields", 200, R"({"accountId":"a"})", BackendErrorKind::BadResponse, {}, ""},
        BadReply{
            "WrongTypes",
            200,
            R"({"accountId":1,"sessionTicket":"t","newlyCreated":"yes","ticketExpiresAtMs":0})",
            BackendErrorKind::BadResponse,
            {},
            ""},
        BadReply{
            "ErrorPageWithoutErrorBody", 502, "Bad Gateway", BackendErrorKind::BadResponse, {}, ""},
        BadReply{"ProtocolError", 400,
                 R"({"error":{"code":"title_mismatch","message":"unknown title"}})",
                 BackendErrorKind::Rejected, protocol::ErrorCode::TitleMismatch, "title_mismatch"},
        BadReply{"CodeFromANewerServer", 418,
                 R"({"error":{"code":"teapot_full","message":"later"}})",
                 BackendErrorKind::Rejected, protocol::ErrorCode::Internal, "teapot_full"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackendErrors, CallsNeedingASessionFailWithoutSendingBeforeLogin) {
    engine::MainThreadQueue queue;
    // Had a call been sent, this body would give a different error, since an empty object has no
    // "data"; NotLoggedIn can therefore only come from the client itself.
    testing::ScriptedServer server(200, "{}");
    HttpBackendService backend(configFor(server.port()), queue);

    const auto data =
        await<StringMap>(queue, [&](auto done) { backend.getUserData({}, std::move(done)); });
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.error().kind, BackendErrorKind::NotLoggedIn);
    const auto board = await<std::vector<protocol::LeaderboardEntry>>(queue, [&](auto done) {
        backend.getLeaderboard(protocol::kStatTotalFans, 0, 50, std::move(done));
    });
    ASSERT_FALSE(board.ok());
    EXPECT_EQ(board.error().kind, BackendErrorKind::NotLoggedIn);
    // Read after both callbacks have run, so a request sent on the way to either error would have
    // been counted.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(BackendErrors, CallbacksWaitForTheMainThreadDrain) {
    engine::MainThreadQueue queue;
    testing::ScriptedServer server(
        200,
        R"({"accountId":"acc","sessionTicket":"secret","newlyCreated":true,"ticketExpiresAtMs":1})");
    HttpBackendService backend(configFor(server.port()), queue);

    // The callback holds a pointer to this object, so it must stay in place until the callback has
    // run. await is not used here because it would drain the queue itself.
    testing::Captured<LoginResult> captured;
    backend.loginWithDevice("device-1", true, captured.callback());
    // Without a drain the reply can only pile up in the queue; it must not run on a worker.
    ASSERT_TRUE(testing::waitFor([&] { return queue.pending() > 0; }));
    EXPECT_FALSE(captured.arrived());
    // One login puts exactly one callback in the queue.
    EXPECT_EQ(queue.drain(), 1u);
    ASSERT_TRUE(captured.arrived());
    EXPECT_EQ(captured.thread, std::this_thread::get_id());
    ASSERT_TRUE(captured.result->ok());
    EXPECT_EQ(captured.result->value().accountId, "acc");
    EXPECT_TRUE(captured.result->value().newlyCreated);
    EXPECT_TRUE(backend.loggedIn());

    // The ticket goes out as a bearer header on the next call, and never into error texts.
    const auto data =
        await<StringMap>(queue, [&](auto done) { backend.getUserData({}, std::move(done)); });
    EXPECT_EQ(server.lastAuthorization(), "Bearer secret");
    ASSERT_FALSE(data.ok());  // "{}" lacks "data"
    // The scripted server answers this request with the login body too, which has no "data"
    // member, so the call fails although the status is 200.
    EXPECT_EQ(data.error().kind, BackendErrorKind::BadResponse);
    EXPECT_EQ(data.error().describe().find("secret"), std::string::npos);
}

TEST(BackendErrors, DestroyingTheClientWithCallsInFlightReportsNothing) {
    engine::MainThreadQueue queue;
    testing::StalledListener stalled;
    // Declared outside the inner block so that it outlives the client; a late callback would then
    // be counted here instead of writing to a dead object.
    testing::Captured<LoginResult> captured;
    {
        HttpBackendService backend(configFor(stalled.port()), queue);
        // All eight callbacks share one counter, so a report from any of the calls shows up in it.
        for (int i = 0; i < 8; ++i)
            backend.loginWithDevice("d", true, captured.callback());
    }
    // Runs whatever the destroyed client may have left in the queue; without this a queued
    // callback would go unnoticed.
    queue.drain();
    EXPECT_EQ(captured.calls, 0);
}

}  // namespace
}  // namespace services
