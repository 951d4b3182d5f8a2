// Per-account quotas: reports, report size, analytics events, statistic names.
#include "tests/server/attacks/attack_fixture.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

Json events(int n) {
    // Starting from an array, a count of 0 would still send an empty list and not null.
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"name", "On_Run"}, {"timeMs", i}});
    return {{"events", list}};
}

void expectQuotaRefusal(const Reply& r, const char* what) {
    EXPECT_EQ(r.status, 429) << what << ": " << r.raw;
    EXPECT_EQ(r.code(), "quota_exceeded") << what;
    // This is fatal because the lookup of the error member below needs an object.
    ASSERT_TRUE(r.json.is_object()) << what;
    // A missing retryAfterSeconds reads as -1 and so fails the check for a positive wait.
    const auto retry = r.json["error"].value("retryAfterSeconds", std::int64_t{-1});
    EXPECT_GT(retry, 0) << what;
}

TEST_F(AttackTest, ReportsAndEventsStopAtTheAccountsQuota) {
    // The limits are set low so that a handful of requests reaches them.
    start({"--quota-reports-per-day", "3", "--quota-report-bytes", "1000",
           "--quota-events-per-minute", "100", "--quota-events-per-day", "150"});
    const std::string ticket = login("spammer");
    const Json report{{"fields", Json::array({{{"name", "Summary"}, {"value", "Stuck"}}})}};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(post(routes::kSubmitReport, report, ticket).status, 200) << i;
    expectQuotaRefusal(post(routes::kSubmitReport, report, ticket), "fourth report");
    // The quota is already spent, so this fifth report is refused as well; it goes through the
    // HTTP client directly to read the reply's header.
    auto raw = client->Post(routes::kSubmitReport, {{"Authorization", "Bearer " + ticket}},
                            report.dump(), "application/json");
    ASSERT_TRUE(raw);
    EXPECT_FALSE(raw->get_header_value("Retry-After").empty());

    const std::string other = login("other-player");
    // 2000 characters are over the 1000 bytes allowed. A second account sends them, since the
    // first is out of reports and its refusal would hide the one for size.
    const Json big{
        {"fields", Json::array({{{"name", "Summary"}, {"value", std::string(2000, 'x')}}})}};
    EXPECT_EQ(post(routes::kSubmitReport, big, other).code(), "limit_exceeded");
    EXPECT_EQ(post(routes::kSubmitReport, report, other).status, 200) << "quotas are per account";

    // A batch over the limit is refused whole and uses up nothing: 60 pass, 60 more would make
    // 120, yet 40 still fit and make exactly 100. The day's limit of 150 is not reached, so the
    // refusals come from the minute's.
    EXPECT_EQ(post(routes::kAnalyticsEvents, events(60), ticket).status, 200);
    expectQuotaRefusal(post(routes::kAnalyticsEvents, events(60), ticket), "over a minute's");
    EXPECT_EQ(post(routes::kAnalyticsEvents, events(40), ticket).status, 200) << "up to 100";
    expectQuotaRefusal(post(routes::kAnalyticsEvents, events(1), ticket), "101st event");
}

TEST_F(AttackTest, OnlyTheTitlesStatisticsCanBeWritten) {
    start({});
    const std::string ticket = login("board-maker");
    // Two of these come close to TotalFans, one by an added digit and one by case alone, so the
    // match has to be exact.
    for (std::string name : {"Stat1", "TotalFans2", "totalfans", "X"}) {
        Reply r = post(routes::kUpdateStatistics,
                       {{"statistics", Json::array({{{"name", name}, {"value", 1}}})}}, ticket);
        EXPECT_EQ(r.status, 400) << name;
        EXPECT_EQ(r.code(), "invalid_request") << name;
    }
    // The same request with the right name passes, so the refusals above are due to the name.
    Reply ok = post(routes::kUpdateStatistics,
                    {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", 1}}})}}, ticket);
    EXPECT_EQ(ok.status, 200) << ok.raw;
}

TEST_F(AttackTest, TotalFansIsZeroTo2To31Minus1) {
    start({});
    struct Case {
        Json value;
        int status;
    };
    // Both ends of the range are tried with the value just outside each, and a fraction.
    const std::vector<Case> cases{
        {-2147483648LL, 400}, {-1, 400},           {0, 200},
        {2147483647LL, 200},  {2147483648LL, 400}, {1.5, 400},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each value gets its own account, so none is judged against an earlier one.
        const std::string ticket = login("fan-" + std::to_string(n++));
        Reply r = post(routes::kUpdateStatistics,
                       {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", c.value}}})}},
                       ticket);
        EXPECT_EQ(r.status, c.status) << c.value.dump() << ": " << r.raw;
    }
    const std::string viewer = login("viewer");
    // A value that was refused but stored all the same would show here; ten rows are enough for
    // the six accounts that tried.
    Reply board =
        post(routes::kLeaderboardGlobal,
             {{"statisticName", "TotalFans"}, {"startPosition", 0}, {"maxResults", 10}}, viewer);
    ASSERT_EQ(board.status, 200);
    for (const auto& e : board.json["entries"])
        EXPECT_GE(e["value"].get<std::int64_t>(), 0);
}

}  // namespace
}  // namespace server::testing
