#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "protocol/protocol.h"
#include "tests/server/support/process.h"
#include "tests/server/support/test_server.h"

namespace server::testing {

// The real zoomaloo-server on a fresh SQLite store, talked to over HTTP as an attacker would.
class AttackTest : public ::testing::Test {
  protected:
    void start(std::vector<std::string> args) {
        store = std::make_unique<TestStore>(Store::Sqlite);
        args.insert(args.begin(), {"--database", store->url(), "--log-level", "info"});
        server = std::make_unique<ServerProcess>(store->dir(), args);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(10);
    }

    static Reply toReply(const httplib::Result& r) {
        Reply out;
        if (!r) return out;
        out.status = r->status;
        out.raw = r->body;
        out.json = protocol::Json::parse(r->body, nullptr, false);
        if (out.json.is_discarded()) out.json = nullptr;
        return out;
    }
    Reply post(const std::string& path, const protocol::Json& body,
               const std::string& ticket = "") {
        httplib::Headers h;
        if (!ticket.empty()) h.emplace("Authorization", "Bearer " + ticket);
        return toReply(client->Post(path.c_str(), h, body.dump(), "application/json"));
    }
    Reply form(const std::string& path, const std::string& body) {
        return toReply(client->Post(path.c_str(), body, "application/x-www-form-urlencoded"));
    }
    Reply get(const std::string& path, const std::string& bearer = "") {
        httplib::Headers h;
        if (!bearer.empty()) h.emplace("Authorization", "Bearer " + bearer);
        return toReply(client->Get(path.c_str(), h));
    }
    Reply admin(const std::string& path, const protocol::Json& body) {
        return toReply(client->Post(path.c_str(), {{"X-Admin-Key", kAdminKey}}, body.dump(),
                                    "application/json"));
    }
    // A new account by device id; its session ticket.
    std::string login(const std::string& device) {
        Reply r = post(protocol::routes::kLogin,
                       {{"titleId", kTitle}, {"identityId", device}, {"createAccount", true}});
        if (r.status != 200) throw std::runtime_error("login failed: " + r.raw);
        return r.json["sessionTicket"].get<std::string>();
    }

    std::unique_ptr<TestStore> store;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace server::testing
