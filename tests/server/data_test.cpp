// Title data, user data limits, analytics and user reports.
#include <fstream>
#include <sstream>

#include "server/core/crypto.h"
#include "server/runtime/admin_commands.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// The server hands this text back as one opaque string, so the tests compare it character for
// character.
const char* kMissions =
    R"({"Missions":[{"FanCount":100,"Distance":500,"DoubleJump":3},{"Berries_1R":50,"Fly":2,"Shield":1}]})";

class DataTest : public StoreTest {};

TEST_P(DataTest, TitleDataIsReadByAnySessionAndWrittenOnlyWithTheAdminCredential) {
    auto p = server->login("p");
    // With nothing stored yet, the reply is a success with no entries, not an error.
    Reply empty = server->post(routes::kGetTitleData, Json::object(), p.sessionTicket);
    ASSERT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.json["data"].empty());

    Reply noKey = server->post(routes::kAdminSetTitleData, {{"data", {{"mission_data", "x"}}}},
                               p.sessionTicket);
    EXPECT_EQ(noKey.status, 403);
    EXPECT_EQ(noKey.code(), "admin_required");
    Reply wrongKey =
        server->postRaw(routes::kAdminSetTitleData, Json{{"data", {{"mission_data", "x"}}}}.dump(),
                        {{"X-Admin-Key", "wrong-wrong-wrong-wrong"}});
    EXPECT_EQ(wrongKey.code(), "admin_required");

    ASSERT_EQ(server
                  ->admin(routes::kAdminSetTitleData,
                          {{"data", {{"mission_data", kMissions}, {"motd", "hi"}}}})
                  .status,
              200);
    Reply all = server->post(routes::kGetTitleData, Json::object(), p.sessionTicket);
    EXPECT_EQ(all.json["data"]["mission_data"], kMissions);
    // Naming keys narrows the reply to them: one of the two stored entries. The request before it
    // named none and got everything.
    Reply some =
        server->post(routes::kGetTitleData, {{"keys", Json::array({"motd"})}}, p.sessionTicket);
    EXPECT_EQ(some.json["data"].size(), 1u);
    // The request has removeKeys and no data, so a removal can be sent alone; mission_data stays
    // as the one remaining entry.
    ASSERT_EQ(
        server->admin(routes::kAdminSetTitleData, {{"removeKeys", Json::array({"motd"})}}).status,
        200);
    EXPECT_EQ(
        server->post(routes::kGetTitleData, Json::object(), p.sessionTicket).json["data"].size(),
        1u);
}

TEST_P(DataTest, TheAdminCommandUploadsTitleDataFromAFile) {
    const std::string missions = store->dir() + "/missions.json";
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the command reads it.
    std::ofstream(missions) << kMissions;
    // With a key given, the whole file becomes the value of that key, and the result is the number
    // of entries written.
    EXPECT_EQ(runtime::admin::setTitleDataFromFile(server->context(), missions, "mission_data"), 1);
    const std::string many = store->dir() + "/title.json";
    std::ofstream(many) << R"({"motd":"hello","config":{"a":1}})";
    // Here the members of the file's object supply the keys, so motd and config count as 2. The
    // nested object is stored as compact JSON text, as the check on config shows.
    EXPECT_EQ(runtime::admin::setTitleDataFromFile(server->context(), many, ""), 2);
    auto p = server->login("p");
    Reply all = server->post(routes::kGetTitleData, Json::object(), p.sessionTicket);
    EXPECT_EQ(all.json["data"]["mission_data"], kMissions);
    EXPECT_EQ(all.json["data"]["config"], R"({"a":1})");
    // Reopening the file truncates it. A top-level array has no member names to use as keys, so
    // the command must throw.
    std::ofstream(many) << "[1,2]";
    EXPECT_THROW(runtime::admin::setTitleDataFromFile(server->context(), many, ""),
                 std::runtime_error);
}

TEST_P(DataTest, UserDataHasPerKeyAndPerAccountLimits) {
    auto p = server->login("p");
    // 16 * 1024 + 1 is 16385 bytes, one more than 16 KiB.
    EXPECT_EQ(server
                  ->post(routes::kUpdateUserData,
                         {{"data", {{"big", std::string(16 * 1024 + 1, 'x')}}}}, p.sessionTicket)
                  .code(),
              "limit_exceeded");
    // A key with a space is malformed and not too large, so it gets a different code.
    EXPECT_EQ(server->post(routes::kUpdateUserData, {{"data", {{"bad key", "v"}}}}, p.sessionTicket)
                  .code(),
              "invalid_request");
    // 16 values of 16000 bytes fit (256000 bytes), one more does not.
    for (int i = 0; i < 16; ++i) {
        // Each value is below the limit for one key, so only the sum can be refused: 16 values
        // make 255840 bytes, and a seventeenth would make 271830.
        Reply r = server->post(routes::kUpdateUserData,
                               {{"data", {{"k" + std::to_string(i), std::string(15990, 'v')}}}},
                               p.sessionTicket);
        ASSERT_EQ(r.status, 200) << i << r.raw;
    }
    Reply over = server->post(routes::kUpdateUserData,
                              {{"data", {{"k16", std::string(15990, 'v')}}}}, p.sessionTicket);
    EXPECT_EQ(over.code(), "limit_exceeded");
    // The refused update changed nothing; replacing and removing keys works.
    Reply all = server->post(routes::kGetUserData, Json::object(), p.sessionTicket);
    EXPECT_EQ(all.json["data"].size(), 16u);
    // One request both replaces k0 and removes k1.
    EXPECT_EQ(server
                  ->post(routes::kUpdateUserData,
                         {{"data", {{"k0", "small"}}}, {"removeKeys", Json::array({"k1"})}},
                         p.sessionTicket)
                  .status,
              200);
    // Asking for the removed k1 is no error; it is simply left out of the reply.
    all =
        server->post(routes::kGetUserData, {{"keys", Json::array({"k0", "k1"})}}, p.sessionTicket);
    EXPECT_EQ(all.json["data"], Json({{"k0", "small"}}));
    // Too many keys.
    Json many = Json::object();
    // 65 values of one byte add next to nothing to the size, so it is the number of keys that is
    // refused.
    for (int i = 0; i < 65; ++i)
        many["m" + std::to_string(i)] = "1";
    EXPECT_EQ(server->post(routes::kUpdateUserData, {{"data", many}}, p.sessionTicket).code(),
              "limit_exceeded");
}

TEST_P(DataTest, AnalyticsBatchesAreStoredWholeOrRefusedWhole) {
    auto p = server->login("p");
    Json events = Json::array();
    events.push_back({{"name", "On_HomeScreen"},
                      {"paramName", "Scene_Name"},
                      {"paramValue", "Menu_Scene"},
                      {"timeMs", 1}});
    events.push_back({{"name", "Level Completed"},
                      {"paramName", "Level Number"},
                      {"paramValue", 7},
                      {"timeMs", 2}});
    Reply ok = server->post(routes::kAnalyticsEvents, {{"events", events}}, p.sessionTicket);
    ASSERT_EQ(ok.status, 200) << ok.raw;
    EXPECT_EQ(ok.json["accepted"], 2);
    // The two good events are sent again together with one that has an empty name. Had the batch
    // been stored in part, the table would hold four rows and not two.
    events.push_back({{"name", ""}, {"timeMs", 3}});
    EXPECT_EQ(server->post(routes::kAnalyticsEvents, {{"events", events}}, p.sessionTicket).code(),
              "invalid_request");
    // Reads the table directly. Ordering by event_time follows the timeMs values 1 and 2, which
    // makes the row indexes below predictable.
    auto rows = server->context().db.read([&](storage::Connection& c) {
        return c.query(
            "SELECT account_id, name, param_text, param_int FROM analytics_events "
            "ORDER BY event_time");
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(0), p.accountId);
    EXPECT_EQ(rows[0].text(2), "Menu_Scene");
    // A text value leaves the integer column null; the number 7 of the second event goes into that
    // column.
    EXPECT_TRUE(rows[0].isNull(3));
    EXPECT_EQ(rows[1].integer(3), 7);
}

// Makes base64 text of a byte block that has only the start and end markers of a JPEG around
// filler, which is enough for the server's check but is no real picture. The size must be at least
// 5, or the markers overlap or fall outside the block.
std::string jpegBase64(std::size_t size) {
    std::vector<std::uint8_t> data(size, 0x42);
    data[0] = 0xFF;
    data[1] = 0xD8;
    data[2] = 0xFF;
    data[size - 2] = 0xFF;
    data[size - 1] = 0xD9;
    return base64Encode(data);
}

// A complete report in which only the attachment text and its declared type vary, so a refusal can
// be traced to one of them.
Json report(const std::string& attachment, const std::string& type = "image/jpeg") {
    return {{"email", "player@example.com"},
            {"fields", Json::array({{{"name", "Email Address"}, {"value", "player@example.com"}},
                                    {{"name", "Summary"}, {"value", "Stuck"}},
                                    {{"name", "Description"}, {"value", "I fell through"}},
                                    {{"name", "Build Version"}, {"value", "0.1.0"}}})},
            {"dimensions", Json::array({{{"name", "Platform.Version"}, {"value", "Linux.0.1.0"}}})},
            {"attachments", Json::array({{{"name", "Screenshot"},
                                          {"fileName", "Screenshot"},
                                          {"contentType", type},
                                          {"dataBase64", attachment}}})}};
}

TEST_P(DataTest, ReportsWithAJpegAreStoredAndListedForTheOperators) {
    auto p = server->login("p");
    Reply r = server->post(routes::kSubmitReport, report(jpegBase64(5000)), p.sessionTicket);
    ASSERT_EQ(r.status, 200) << r.raw;
    const std::string id = r.json["reportId"];

    // The attachment data is asked for explicitly, so that the stored picture can be compared with
    // the one sent.
    Reply list = server->admin(routes::kAdminListReports, {{"includeAttachmentData", true}});
    ASSERT_EQ(list.status, 200) << list.raw;
    auto reports = as<protocol::ListReportsResponse>(list);
    ASSERT_EQ(reports.reports.size(), 1u);
    const auto& rep = reports.reports[0];
    EXPECT_EQ(rep.reportId, id);
    EXPECT_EQ(rep.accountId, p.accountId);
    EXPECT_EQ(rep.fields.size(), 4u);
    EXPECT_EQ(rep.fields[2].value, "I fell through");
    EXPECT_EQ(rep.dimensions[0].name, "Platform.Version");
    ASSERT_EQ(rep.attachments.size(), 1u);
    // The size counts decoded bytes; the base64 text of 5000 bytes is 6668 characters long.
    EXPECT_EQ(rep.attachments[0].sizeBytes, 5000);
    EXPECT_EQ(rep.attachments[0].dataBase64, jpegBase64(5000));

    std::ostringstream out;
    // The command prints the reports to the stream and also writes the pictures to the given
    // folder, each named after the report id and the attachment's index, here 0.
    runtime::admin::listReports(server->context(), out, 0, 10, false, store->dir() + "/shots");
    EXPECT_NE(out.str().find("I fell through"), std::string::npos);
    EXPECT_NE(out.str().find("1 report(s)"), std::string::npos);
    std::ifstream shot(store->dir() + "/shots/" + id + "-0.jpg", std::ios::binary);
    // The empty second iterator stands for the end of the stream, so the whole file is read.
    std::string bytes((std::istreambuf_iterator<char>(shot)), {});
    EXPECT_EQ(bytes.size(), 5000u);

    EXPECT_EQ(server->post(routes::kAdminListReports, Json::object(), p.sessionTicket).code(),
              "admin_required");
}

TEST_P(DataTest, ReportAttachmentsMustBeJpegsWithinTheLimit) {
    auto p = server->login("p");
    // These bytes are sent with the declared type image/jpeg, so the content itself must be
    // checked. The next call turns it round: JPEG bytes declared as image/png are refused as well.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0d, 0x0a};
    EXPECT_EQ(
        server->post(routes::kSubmitReport, report(base64Encode(png)), p.sessionTicket).code(),
        "invalid_attachment");
    EXPECT_EQ(
        server->post(routes::kSubmitReport, report(jpegBase64(100), "image/png"), p.sessionTicket)
            .code(),
        "invalid_attachment");
    EXPECT_EQ(
        server->post(routes::kSubmitReport, report("!!!not base64!!!"), p.sessionTicket).code(),
        "invalid_attachment");
    // Ten bytes over 2 MiB. The code shows that the attachment check refused it, so the HTTP layer
    // has to let a body of this size through.
    Reply tooBig = server->post(routes::kSubmitReport, report(jpegBase64(2 * 1024 * 1024 + 10)),
                                p.sessionTicket);
    EXPECT_EQ(tooBig.status, 400);
    EXPECT_EQ(tooBig.code(), "invalid_attachment");
    // Exactly 2 MiB is accepted although its base64 text has 2796204 characters, so the limit
    // applies to the decoded bytes.
    EXPECT_EQ(
        server->post(routes::kSubmitReport, report(jpegBase64(2 * 1024 * 1024)), p.sessionTicket)
            .status,
        200);
}

ZOO_ON_BOTH_STORES(DataTest);

}  // namespace
}  // namespace server::testing
