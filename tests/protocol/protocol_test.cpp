#include <gtest/gtest.h>

#include "protocol/protocol.h"

namespace protocol {
namespace {

TEST(Protocol, LoginRequestRoundTripsWithDefaults) {
    auto req = parseBody<LoginRequest>(R"({"titleId":"A1B2C","identityId":"dev-1"})");
    EXPECT_EQ(req.titleId, "A1B2C");
    EXPECT_EQ(req.identityKind, IdentityKind::Device);
    EXPECT_FALSE(req.createAccount);
    // Both fields now differ from their defaults, so the second parse cannot pass by falling back
    // to them.
    req.createAccount = true;
    req.identityKind = IdentityKind::AltDevice;
    auto again = parseBody<LoginRequest>(toBody(req));
    EXPECT_TRUE(again.createAccount);
    EXPECT_EQ(again.identityKind, IdentityKind::AltDevice);
    EXPECT_EQ(
        toBody(req),
        R"({"titleId":"A1B2C","identityKind":"alt_device","identityId":"dev-1","createAccount":true})");
}

TEST(Protocol, MalformedBodiesNameTheField) {
    EXPECT_THROW(parseBody<LoginRequest>("{"), ParseError);
    EXPECT_THROW(parseBody<LoginRequest>("[]"), ParseError);
    try {
        // FAIL is reached only if parseBody returns; a ParseError skips it, and its message must
        // name the field.
        parseBody<LoginRequest>(R"({"titleId":5,"identityId":"x"})");
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("titleId"), std::string::npos);
    }
    try {
        parseBody<LoginRequest>(R"({"titleId":"x"})");
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("identityId"), std::string::npos);
    }
    // An unknown word is refused and does not fall back to the default Device.
    EXPECT_THROW(parseBody<LoginRequest>(R"({"titleId":"x","identityId":"y","identityKind":"z"})"),
                 ParseError);
    // 4294967296 is 2^32; cut to 32 bits it would silently become 0.
    EXPECT_THROW(parseBody<StatisticValue>(R"({"name":"a","value":4294967296})"), ParseError);
    EXPECT_THROW(parseBody<UpdateUserDataRequest>(R"({"data":{"a":1}})"), ParseError);
}

TEST(Protocol, DeepNestingIsRefusedBeforeParsing) {
    std::string deep(100000, '[');
    EXPECT_THROW(parseBody<EmptyRequest>(deep), ParseError);
    // The brackets sit inside a string, so the depth is 1 and fits the limit of 2.
    EXPECT_TRUE(nestingWithin(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", 2));
}

TEST(Protocol, EmptyBodyReadsAsEmptyObject) {
    auto req = parseBody<LeaderboardRequest>("");
    EXPECT_EQ(req.statisticName, kStatTotalFans);
    EXPECT_EQ(req.maxResults, 50);
}

TEST(Protocol, ErrorCodesHaveStableStrings) {
    EXPECT_STREQ(toString(ErrorCode::NameTaken), "name_taken");
    EXPECT_EQ(httpStatus(ErrorCode::NameTaken), 409);
    EXPECT_EQ(errorCodeFromString("not_linked"), ErrorCode::NotLinked);
    EXPECT_FALSE(errorCodeFromString("nope").has_value());
    ErrorBody body{ErrorCode::SessionExpired, "ticket expired", std::nullopt};
    EXPECT_EQ(toBody(body), R"({"error":{"code":"session_expired","message":"ticket expired"}})");
    auto back = parseBody<ErrorBody>(R"({"error":{"code":"future_code","message":"m"}})");
    EXPECT_EQ(back.code, ErrorCode::Internal);
}

TEST(Protocol, OptionalRecordsAndParamValues) {
    AccountInfoResponse info;
    info.accountId = "A";
    EXPECT_EQ(toBody(info).find("social"), std::string::npos);
    info.social = SocialInfo{"123", "Ann"};
    auto back = parseBody<AccountInfoResponse>(toBody(info));
    ASSERT_TRUE(back.social.has_value());
    EXPECT_EQ(back.social->name, "Ann");

    auto batch = parseBody<AnalyticsBatchRequest>(
        R"({"events":[{"name":"Level Completed","paramName":"Level Number","paramValue":7,"timeMs":1},
                      {"name":"In_Game","paramName":"Scene_Name","paramValue":"Game_Scene","timeMs":2}]})");
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_TRUE(batch.events[0].paramValue.isNumber);
    EXPECT_EQ(batch.events[0].paramValue.number, 7);
    EXPECT_EQ(batch.events[1].paramValue.text, "Game_Scene");
    // 1.5 is a number but not an integer; it must throw and not be cut to 1.
    EXPECT_THROW(parseBody<AnalyticsBatchRequest>(
                     R"({"events":[{"name":"x","paramValue":1.5,"timeMs":1}]})"),
                 ParseError);
}

TEST(Protocol, InvalidUtf8DoesNotThrowOnReply) {
    PlayerProfile p;
    // Neither byte can occur in UTF-8, and the JSON library's default dump would throw on them.
    p.displayName = "\xff\xfe";
    EXPECT_NO_THROW(toBody(p));
}

}  // namespace
}  // namespace protocol

namespace protocol {
namespace {

// The streaming writer must give exactly nlohmann's compact dump of the same record.
template <class T>
void expectSameText(const T& value) {
    Json j;
    to_json(j, value);
    EXPECT_EQ(toBody(value), j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

TEST(ProtocolWriter, MatchesTheJsonLibraryText) {
    AccountInfoResponse info;
    info.accountId = "A\"B\\C";
    info.displayName = "Zoë \t\n\r\b\f \x01\x1f \x7f 漢字 😀";
    info.identities = {{IdentityKind::AltDevice, "x"}, {IdentityKind::Custom, "y"}};
    info.createdAtMs = -5;
    expectSameText(info);
    info.social = SocialInfo{"1", "Ann"};
    expectSameText(info);
    GetUserDataResponse data;
    data.data = {{"b", "2"}, {"a", "1"}, {"GameData", "{\"fanCount\":3}"}};
    expectSameText(data);
    LeaderboardResponse board;
    board.entries.push_back({"id", 0, "", "http://x/y?z=1&w=2", -2147483647 - 1});
    expectSameText(board);
    expectSameText(EmptyResponse{});
    AnalyticsBatchRequest batch;
    batch.events.push_back({"n", "p", {true, "", 42}, 1, ""});
    batch.events.push_back({"n", "p", {false, "text", 0}, 2, ""});
    expectSameText(batch);
}

TEST(ProtocolWriter, BadUtf8BecomesReplacementCharacters) {
    PlayerProfile p;
    // The literal is split so that the b is not read as a further hex digit of the escape. 0xC3
    // opens a two-byte sequence that never ends.
    p.displayName =
        "a\xff"
        "b\xc3";
    const std::string body = toBody(p);
    EXPECT_NE(body.find("a\xef\xbf\xbd"
                        "b\xef\xbf\xbd"),
              std::string::npos);
    EXPECT_TRUE(Json::accept(body));
}

}  // namespace
}  // namespace protocol
