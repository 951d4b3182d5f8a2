#include <gtest/gtest.h>

#include "protocol/protocol.h"

namespace protocol {
namespace {

TEST(Protocol, LoginRequestRoundTripsWithDefaults) {
    auto req = parseBody<LoginRequest>(R"({"titleId":"A1B2C","identityId":"dev-1"})");
    EXPECT_EQ(req.titleId, "A1B2C");
    EXPECT_EQ(req.identityKind, IdentityKind::Device);
    EXPECT_FALSE(req.createAccount);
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
    EXPECT_THROW(parseBody<LoginRequest>(R"({"titleId":"x","identityId":"y","identityKind":"z"})"),
                 ParseError);
    EXPECT_THROW(parseBody<StatisticValue>(R"({"name":"a","value":4294967296})"), ParseError);
    EXPECT_THROW(parseBody<UpdateUserDataRequest>(R"({"data":{"a":1}})"), ParseError);
}

TEST(Protocol, DeepNestingIsRefusedBeforeParsing) {
    std::string deep(100000, '[');
    EXPECT_THROW(parseBody<EmptyRequest>(deep), ParseError);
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
    ErrorBody body{ErrorCode::SessionExpired, "ticket expired"};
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
    EXPECT_THROW(parseBody<AnalyticsBatchRequest>(
                     R"({"events":[{"name":"x","paramValue":1.5,"timeMs":1}]})"),
                 ParseError);
}

TEST(Protocol, InvalidUtf8DoesNotThrowOnReply) {
    PlayerProfile p;
    p.displayName = "\xff\xfe";
    EXPECT_NO_THROW(toBody(p));
}

}  // namespace
}  // namespace protocol
