#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/server/support/test_server.h"

namespace server::testing {

// Base of the tests that run on both stores: SetUp gives `server` on the parameter's store, or
// skips the test (with the reason) when PostgreSQL is not available.
class StoreTest : public ::testing::TestWithParam<Store> {
  protected:
    void SetUp() override { startServer(); }

    void startServer(const std::function<void(runtime::Settings&)>& tweak = {}) {
        store = std::make_unique<TestStore>(GetParam());
        if (!store->available()) GTEST_SKIP() << store->whyNot();
        server = std::make_unique<TestServer>(store->url(), tweak);
    }
    void TearDown() override {
        server.reset();
        store.reset();
    }

    std::unique_ptr<TestStore> store;
    std::unique_ptr<TestServer> server;
};

inline std::string storeName(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace server::testing

#define ZOO_ON_BOTH_STORES(Suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(                                                                    \
        Stores, Suite,                                                                           \
        ::testing::Values(::server::testing::Store::Sqlite, ::server::testing::Store::Postgres), \
        ::server::testing::storeName)
