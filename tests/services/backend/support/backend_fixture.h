#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/backend/http_backend_service.h"
#include "tests/services/backend/support/main_thread_pump.h"
#include "tests/services/backend/support/server_process.h"

namespace services::testing {

// A fresh zoomaloo-server per test (its own SQLite file), and clients that talk to it. Each
// client is one player: it holds its own session.
class ServerTest : public ::testing::Test {
  protected:
    // Flags the server starts with (before "serve").
    [[nodiscard]] virtual std::vector<std::string> serverArgs() const { return {}; }

    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(serverArgs());
        if (!server_->running()) GTEST_SKIP() << server_->problem();
    }

    [[nodiscard]] HttpEndpoint endpoint() const {
        HttpEndpoint e;
        e.port = server_->port();
        e.connectTimeout = std::chrono::milliseconds(2000);
        e.requestTimeout = std::chrono::milliseconds(10000);
        return e;
    }

    std::unique_ptr<HttpBackendService> client(std::string titleId = ServerProcess::kTitleId) {
        return std::make_unique<HttpBackendService>(HttpBackendConfig{endpoint(), titleId}, queue_);
    }

    // A client logged in as a new account on `deviceId`.
    std::unique_ptr<HttpBackendService> player(const std::string& deviceId,
                                               std::string* accountId = nullptr) {
        auto backend = client();
        auto login = await<LoginResult>(
            queue_, [&](auto done) { backend->loginWithDevice(deviceId, true, std::move(done)); });
        EXPECT_TRUE(login.ok()) << login.error().describe();
        if (login.ok() && accountId) *accountId = login.value().accountId;
        return backend;
    }

    // Runs one call of `backend` and returns its result, pumping the main thread meanwhile.
    template <class T, class Start>
    BackendResult<T> run(Start&& start) {
        return await<T>(queue_, std::forward<Start>(start));
    }

    engine::MainThreadQueue queue_;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace services::testing
