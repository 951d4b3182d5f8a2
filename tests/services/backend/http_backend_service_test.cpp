// The HTTP backend client against a real zoomaloo-server on 127.0.0.1: the game's login flow,
// user data, names, identities, leaderboards, title data, analytics and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "tests/services/backend/support/backend_fixture.h"

namespace services {
namespace {

using Board = std::vector<protocol::LeaderboardEntry>;
using Stats = std::vector<protocol::StatisticValue>;

// The empty subclass only gives these tests their suite name. GoogleTest builds a new fixture for
// each test, so each has its own server and database, and ids such as "device-A" can appear in two
// tests without meeting.
class HttpBackend : public testing::ServerTest {};

// Three clients take part because each holds its own session. The boolean given to loginWithDevice
// decides whether an unknown device may create an account.
TEST_F(HttpBackend, DeviceLoginCreatesTheAccountOnceAndFindsItAfterwards) {
    auto first = client();
    // run calls this lambda before it returns and pumps the queue until the reply comes, so
    // capturing locals by reference works here.
    auto created = run<LoginResult>(
        [&](auto done) { first->loginWithDevice("device-A", true, std::move(done)); });
    // ASSERT instead of EXPECT, because value() below has a meaning only for a successful result.
    ASSERT_TRUE(created.ok()) << created.error().describe();
    EXPECT_TRUE(created.value().newlyCreated);
    EXPECT_FALSE(created.value().accountId.empty());
    EXPECT_TRUE(first->loggedIn());

    // Creation is still allowed here, so the unchanged account id shows that an existing device is
    // looked up first and does not get a second account.
    auto again = client();
    auto found = run<LoginResult>(
        [&](auto done) { again->loginWithDevice("device-A", true, std::move(done)); });
    ASSERT_TRUE(found.ok()) << found.error().describe();
    EXPECT_FALSE(found.value().newlyCreated);
    EXPECT_EQ(found.value().accountId, created.value().accountId);

    // With creation off, an unseen device is refused, and the failed login must not leave the
    // client with a session.
    auto unknown = client();
    auto refused = run<LoginResult>(
        [&](auto done) { unknown->loginWithDevice("device-never-seen", false, std::move(done)); });
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().rejectedWith(protocol::ErrorCode::AccountNotFound))
        << refused.error().describe();
    EXPECT_FALSE(unknown->loggedIn());
}

TEST_F(HttpBackend, LoginForAnotherTitleIsRejectedWithTheServerCode) {
    // The server was started with ServerProcess::kTitleId. Creation is allowed, so a missing
    // account cannot be the reason for this refusal.
    auto backend = client("FFFFF");
    auto result = run<LoginResult>(
        [&](auto done) { backend->loginWithDevice("device-A", true, std::move(done)); });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendErrorKind::Rejected);
    EXPECT_EQ(result.error().serverCode, protocol::ErrorCode::TitleMismatch);
    EXPECT_EQ(result.error().httpStatus, 400);
}

// updateUserData takes the values to write and then the keys to remove. For getUserData an empty
// key list means the whole map.
TEST_F(HttpBackend, UserDataRoundTripsAndRemovesKeys) {
    auto backend = player("device-data");
    const StringMap written{
        {"GameData", R"({"fanCount":0})"}, {"DeviceModel", "Desktop"}, {"Version", "0.1.0"}};
    auto saved =
        run<Done>([&](auto done) { backend->updateUserData(written, {}, std::move(done)); });
    ASSERT_TRUE(saved.ok()) << saved.error().describe();

    auto all = run<StringMap>([&](auto done) { backend->getUserData({}, std::move(done)); });
    ASSERT_TRUE(all.ok()) << all.error().describe();
    // Comparing whole maps also catches keys that nobody wrote.
    EXPECT_EQ(all.value(), written);

    // One call overwrites GameData and removes DeviceModel, so both effects have to come out of
    // the same request.
    auto removed = run<Done>([&](auto done) {
        backend->updateUserData({{"GameData", R"({"fanCount":1250})"}}, {"DeviceModel"},
                                std::move(done));
    });
    ASSERT_TRUE(removed.ok()) << removed.error().describe();
    // Two keys are requested and one entry comes back: a removed key is left out of the map,
    // neither returned with an empty value nor reported as an error.
    auto some = run<StringMap>([&](auto done) {
        backend->getUserData({"GameData", "DeviceModel"}, std::move(done));
    });
    ASSERT_TRUE(some.ok()) << some.error().describe();
    EXPECT_EQ(some.value(), (StringMap{{"GameData", R"({"fanCount":1250})"}}));
}

// Having nothing stored is a success with empty values. Callers need not treat a new account as an
// error case.
TEST_F(HttpBackend, AFreshAccountHasNoUserDataAndNoName) {
    auto backend = player("device-fresh");
    auto data = run<StringMap>([&](auto done) { backend->getUserData({}, std::move(done)); });
    ASSERT_TRUE(data.ok()) << data.error().describe();
    EXPECT_TRUE(data.value().empty());
    auto profile = run<protocol::PlayerProfile>(
        [&](auto done) { backend->getPlayerProfile(std::move(done)); });
    ASSERT_TRUE(profile.ok()) << profile.error().describe();
    EXPECT_TRUE(profile.value().displayName.empty());
}

// A taken name needs its own answer, distinct from other refusals of a name, so both kinds are
// provoked here with the same player.
TEST_F(HttpBackend, DisplayNameTakenIsItsOwnErrorAndOtherRejectionsAreNot) {
    auto alice = player("device-alice");
    auto bob = player("device-bob");
    auto named =
        run<std::string>([&](auto done) { alice->updateDisplayName("Hoofer_1", std::move(done)); });
    ASSERT_TRUE(named.ok()) << named.error().describe();
    // The reply carries the name itself, and the profile read below confirms that it was stored
    // for later requests too.
    EXPECT_EQ(named.value(), "Hoofer_1");
    auto profile =
        run<protocol::PlayerProfile>([&](auto done) { alice->getPlayerProfile(std::move(done)); });
    ASSERT_TRUE(profile.ok());
    EXPECT_EQ(profile.value().displayName, "Hoofer_1");

    auto taken = run<std::string>([&](auto done) {
        bob->updateDisplayName("hoofer_1", std::move(done));  // names compare without case
    });
    ASSERT_FALSE(taken.ok());
    EXPECT_TRUE(taken.error().nameTaken()) << taken.error().describe();

    // Two characters are too few. The kind is Rejected, yet nameTaken() has to stay false, or a
    // player would be told that a malformed name belongs to someone else.
    auto tooShort =
        run<std::string>([&](auto done) { bob->updateDisplayName("ab", std::move(done)); });
    ASSERT_FALSE(tooShort.ok());
    EXPECT_EQ(tooShort.error().kind, BackendErrorKind::Rejected);
    EXPECT_FALSE(tooShort.error().nameTaken());
}

TEST_F(HttpBackend, AvatarAddressIsStoredAndCleared) {
    auto backend = player("device-avatar");
    // Reads the profile from the server on every call instead of trusting the update's reply.
    // EXPECT is used because ASSERT cannot return from a lambda that yields a value. On failure
    // the "<error>" text differs from both expected values, so a failed read cannot pass for a
    // cleared avatar.
    auto profileAvatar = [&] {
        auto p = run<protocol::PlayerProfile>(
            [&](auto done) { backend->getPlayerProfile(std::move(done)); });
        EXPECT_TRUE(p.ok());
        return p.ok() ? p.value().avatarUrl : std::string("<error>");
    };
    // The address has its own query with several parameters, and it must come back character for
    // character.
    const std::string url = "http://127.0.0.1/social/u1/picture?type=square&width=512&height=512";
    ASSERT_TRUE(run<Done>([&](auto done) { backend->updateAvatarUrl(url, std::move(done)); }).ok());
    EXPECT_EQ(profileAvatar(), url);
    // An empty address is the way to clear the avatar; there is no separate call for it in this
    // test.
    ASSERT_TRUE(run<Done>([&](auto done) { backend->updateAvatarUrl("", std::move(done)); }).ok());
    EXPECT_EQ(profileAvatar(), "");
}

TEST_F(HttpBackend, LinkedDeviceLogsIntoTheSameAccountAndUnlinkEndsThat) {
    std::string accountId;
    // Keeps the account id from the first login, which the later logins are compared with.
    auto backend = player("device-main", &accountId);
    ASSERT_TRUE(run<Done>([&](auto done) {
                    backend->linkDevice("device-second", true, std::move(done));
                }).ok());
    auto info = run<protocol::AccountInfoResponse>(
        [&](auto done) { backend->getAccountInfo(std::move(done)); });
    ASSERT_TRUE(info.ok()) << info.error().describe();
    EXPECT_EQ(info.value().accountId, accountId);
    // The two identities are device-main, from the login, and device-second, from the link.
    EXPECT_EQ(info.value().identities.size(), 2u);
    EXPECT_FALSE(info.value().social.has_value());

    // Creation is off, so this login can succeed only through the link; without it the server
    // would answer AccountNotFound.
    auto other = client();
    auto viaSecond = run<LoginResult>(
        [&](auto done) { other->loginWithDevice("device-second", false, std::move(done)); });
    ASSERT_TRUE(viaSecond.ok()) << viaSecond.error().describe();
    EXPECT_EQ(viaSecond.value().accountId, accountId);

    // The logout's unlink: no id means the device of this login.
    ASSERT_TRUE(run<Done>([&](auto done) { backend->unlinkDevice("", std::move(done)); }).ok());
    // A new client with creation on shows that device-main no longer leads to the old account: the
    // login succeeds, but with a new account and a different id.
    auto fresh = client();
    auto relogin = run<LoginResult>(
        [&](auto done) { fresh->loginWithDevice("device-main", true, std::move(done)); });
    ASSERT_TRUE(relogin.ok());
    EXPECT_TRUE(relogin.value().newlyCreated) << "an unlinked device starts a new account";
    EXPECT_NE(relogin.value().accountId, accountId);
}

TEST_F(HttpBackend, UnlinkingWhatIsNotLinkedIsRejectedAsNotLinked) {
    // This account was made by a device login and nothing else was linked, so each unlink below
    // has nothing to remove.
    auto backend = player("device-lonely");
    // Wrapping each unlink method in a std::function lets one loop run them all, and the name
    // tells in a failure message which one it was.
    struct Case {
        const char* name;
        std::function<void(DoneCallback)> call;
    };
    const std::vector<Case> cases{
        {"custom id", [&](DoneCallback d) { backend->unlinkCustomId(std::move(d)); }},
        {"other device", [&](DoneCallback d) { backend->unlinkAltDevice(std::move(d)); }},
        {"social", [&](DoneCallback d) { backend->unlinkSocial(std::move(d)); }},
    };
    // The ASSERT leaves the whole test at the first case that wrongly succeeds, so later cases are
    // not reported then.
    for (const auto& c : cases) {
        auto result = run<Done>([&](auto done) { c.call(std::move(done)); });
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_TRUE(result.error().rejectedWith(protocol::ErrorCode::NotLinked))
            << c.name << ": " << result.error().describe();
    }
}

TEST_F(HttpBackend, LeaderboardsRankByBestScore) {
    struct Player {
        const char* device;
        const char* name;
        int best;
    };
    // The scores are not in order of creation, so a board sorted by account age would fail. The
    // last player has no name, to cover unnamed accounts.
    const std::vector<Player> players{
        {"dev-1", "Ann", 1000}, {"dev-2", "Ben", 3000}, {"dev-3", "Cid", 2000}, {"dev-4", "", 500}};
    std::vector<std::unique_ptr<HttpBackendService>> clients;
    // Sized before the loop because player() writes each account id through a pointer to its
    // element.
    std::vector<std::string> ids(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        clients.push_back(player(players[i].device, &ids[i]));
        // An empty name starts with the terminating zero, so dev-4 skips the naming step and stays
        // nameless.
        if (*players[i].name) {
            ASSERT_TRUE(run<std::string>([&](auto done) {
                            clients[i]->updateDisplayName(players[i].name, std::move(done));
                        }).ok());
        }
        auto stored = run<Stats>([&](auto done) {
            clients[i]->updateStatistics({{protocol::kStatTotalFans, players[i].best}},
                                         std::move(done));
        });
        ASSERT_TRUE(stored.ok()) << stored.error().describe();
    }
    // A lower score changes nothing: the statistic keeps the best.
    auto lower = run<Stats>([&](auto done) {
        // Ben already has 3000 and now sends 10. The call succeeds, and its reply holds the value
        // kept, 3000, not the value sent.
        clients[1]->updateStatistics({{protocol::kStatTotalFans, 10}}, std::move(done));
    });
    ASSERT_TRUE(lower.ok());
    ASSERT_EQ(lower.value().size(), 1u);
    EXPECT_EQ(lower.value()[0].value, 3000);

    // Starts at position 0 with room for 50 rows, so all four players fit and the result is
    // limited by the accounts that exist.
    auto top = run<Board>([&](auto done) {
        clients[0]->getLeaderboard(protocol::kStatTotalFans, 0, 50, std::move(done));
    });
    ASSERT_TRUE(top.ok()) << top.error().describe();
    ASSERT_EQ(top.value().size(), 4u);
    const std::vector<std::pair<std::string, int>> expected{
        {"Ben", 3000}, {"Cid", 2000}, {"Ann", 1000}, {"", 500}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Positions count from zero: Ben is 0 and the nameless player is 3.
        EXPECT_EQ(top.value()[i].position, static_cast<int>(i));
        EXPECT_EQ(top.value()[i].displayName, expected[i].first);
        EXPECT_EQ(top.value()[i].value, expected[i].second);
    }
    // The nameless row can be told apart only by its account id.
    EXPECT_EQ(top.value()[3].accountId, ids[3]);

    // Start 1 and count 2 give Cid and Ann. Cid keeps position 1 although the row comes first in
    // the page, so positions belong to the whole board.
    auto page = run<Board>([&](auto done) {
        clients[0]->getLeaderboard(protocol::kStatTotalFans, 1, 2, std::move(done));
    });
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page.value().size(), 2u);
    EXPECT_EQ(page.value()[0].displayName, "Cid");
    EXPECT_EQ(page.value()[0].position, 1);

    // Three rows around the caller, Ann at position 2, cover positions 1 to 3: Cid, Ann and the
    // nameless player. Ann is therefore at index 1 of the reply.
    auto around = run<Board>([&](auto done) {
        clients[0]->getLeaderboardAroundPlayer(protocol::kStatTotalFans, 3, std::move(done));
    });
    ASSERT_TRUE(around.ok()) << around.error().describe();
    ASSERT_EQ(around.value().size(), 3u);
    EXPECT_EQ(around.value()[1].accountId, ids[0]);  // Ann, centred
    EXPECT_EQ(around.value()[1].position, 2);
}

TEST_F(HttpBackend, TitleDataCarriesTheMissionTable) {
    protocol::SetTitleDataRequest set;
    set.data[protocol::kTitleDataMissionData] = R"({"missions":[1,2,3]})";
    // Title data is written through the admin route, outside any player's session, and then read
    // by an ordinary client. The admin call returns the HTTP status.
    ASSERT_EQ(server_->admin(protocol::routes::kAdminSetTitleData, protocol::toBody(set)), 200);
    auto backend = player("device-title");
    auto data = run<StringMap>([&](auto done) { backend->getTitleData({}, std::move(done)); });
    ASSERT_TRUE(data.ok()) << data.error().describe();
    // The JSON travels as a plain string and must return with the same text. If the key is
    // missing, at() throws, which also fails the test.
    EXPECT_EQ(data.value().at(protocol::kTitleDataMissionData), R"({"missions":[1,2,3]})");
}

TEST_F(HttpBackend, AnalyticsBatchIsAcceptedWholeOrRefused) {
    auto backend = player("device-events");
    // The two events cover both forms of value: this one carries text with the flag false, the
    // next carries the number 7 with the flag true.
    protocol::AnalyticsEvent home{"On_HomeScreen", "Scene_Name", {false, "Menu_Scene", 0}, 1, ""};
    protocol::AnalyticsEvent level{"Level Completed", "Level Number", {true, "", 7}, 2, ""};
    auto accepted = run<int>([&](auto done) {
        backend->sendAnalyticsEvents({home, level}, std::move(done));
    });
    ASSERT_TRUE(accepted.ok()) << accepted.error().describe();
    // The reply is the number of events accepted, here the full batch of two.
    EXPECT_EQ(accepted.value(), 2);

    // A copy that differs from a valid event only in its empty name, so the name has to be the
    // cause of the refusal.
    protocol::AnalyticsEvent nameless = home;
    nameless.name.clear();
    // The first event is valid, yet the call must fail as a whole and not report one accepted
    // event.
    auto refused = run<int>([&](auto done) {
        backend->sendAnalyticsEvents({home, nameless}, std::move(done));
    });
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().rejectedWith(protocol::ErrorCode::InvalidRequest))
        << refused.error().describe();
}

TEST_F(HttpBackend, UserReportCarriesItsJpegScreenshot) {
    auto backend = player("device-report");
    UserReport report;
    report.email = "player@example.com";
    report.fields = {{"Email Address", "player@example.com"},
                     {"Summary", "Stuck"},
                     {"Description", "The Hoofling fell through a platform"},
                     {"Build Version", "0.1.0"}};
    report.dimensions = {{"Platform.Version", "Linux.0.1.0"}};
    ReportAttachmentData shot;
    // The data contains zero bytes on purpose. Code that treated it as a C string would stop after
    // four bytes, and the size check below would notice.
    shot.bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0xFF, 0xD9};
    report.attachments.push_back(shot);
    auto sent =
        run<std::string>([&](auto done) { backend->submitUserReport(report, std::move(done)); });
    ASSERT_TRUE(sent.ok()) << sent.error().describe();
    // The reply is the new report's id, matched against the server's own list further down.
    EXPECT_FALSE(sent.value().empty());

    std::string listed;
    protocol::ListReportsRequest list;
    list.includeAttachmentData = true;
    // Reading the reports back through the admin route checks what the server stored, not just
    // what it answered to the client.
    ASSERT_EQ(server_->admin(protocol::routes::kAdminListReports, protocol::toBody(list), &listed),
              200);
    const auto reports = protocol::parseBody<protocol::ListReportsResponse>(listed).reports;
    // Exactly one report is expected because the server started with an empty database. This and
    // the size checks below also guard the indexing that follows.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, sent.value());
    ASSERT_EQ(reports[0].fields.size(), 4u);
    // Index 2 is the Description field, so this also checks that the fields keep the order in
    // which they were sent.
    EXPECT_EQ(reports[0].fields[2].value, "The Hoofling fell through a platform");
    ASSERT_EQ(reports[0].attachments.size(), 1u);
    // All 13 bytes must have arrived.
    EXPECT_EQ(reports[0].attachments[0].sizeBytes, static_cast<int>(shot.bytes.size()));
    // The test never sets a content type on the attachment itself.
    EXPECT_EQ(reports[0].attachments[0].contentType, "image/jpeg");

    // The copy changes only the attachment's bytes, so the image format has to be what the server
    // refuses.
    UserReport png = report;
    png.attachments[0].bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto refused =
        run<std::string>([&](auto done) { backend->submitUserReport(png, std::move(done)); });
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().rejectedWith(protocol::ErrorCode::InvalidAttachment))
        << refused.error().describe();
}

TEST_F(HttpBackend, ServerGoingAwayAfterLoginIsNetworkDown) {
    auto backend = player("device-gone");
    ASSERT_TRUE(backend->loggedIn());
    // stop() returns after the child has ended, so the next request meets a dead port and not a
    // server that is still shutting down.
    server_->stop();
    // The client still holds its session, so the failure comes from the connection. NetworkDown
    // also differs from the TimedOut that await makes up when no callback arrives.
    auto result = run<StringMap>([&](auto done) { backend->getUserData({}, std::move(done)); });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendErrorKind::NetworkDown) << result.error().describe();
}

TEST_F(HttpBackend, RepliesOfCallsFiredTogetherAllArriveOnTheMainThread) {
    auto backend = player("device-burst");
    constexpr int kCalls = 24;
    // Sized once and never resized: each callback keeps a pointer to its Captured element, which a
    // reallocation would leave dangling.
    std::vector<testing::Captured<StringMap>> replies(kCalls);
    // All 24 calls start before the queue is drained, so no reply is delivered until the pump
    // below runs.
    for (auto& reply : replies)
        backend->getUserData({}, reply.callback());
    ASSERT_TRUE(testing::pumpUntil(queue_, [&] {
        for (const auto& r : replies) {
            if (!r.arrived()) return false;
        }
        return true;
    }));
    // One more drain after the last arrival, so that a duplicate reply waiting in the queue shows
    // up as a count of 2.
    queue_.drain();
    for (const auto& reply : replies) {
        EXPECT_EQ(reply.calls, 1);
        // The callback must have run inside a drain on this thread, not on the thread that did the
        // network work.
        EXPECT_EQ(reply.thread, std::this_thread::get_id());
        EXPECT_TRUE(reply.result->ok());
    }
}

}  // namespace
}  // namespace services
