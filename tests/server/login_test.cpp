// The game's login flows: new and existing accounts, display names, logout with and without
// a social link, unlinking when nothing is linked.
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// Each test drives the server through its routes and checks the reply's status, error code or
// JSON. A login turns a device id into an accountId and a sessionTicket, and later posts pass that
// ticket to say which account is acting. Tests that expect newlyCreated to be true need a store in
// which their device id is not linked yet.
class LoginTest : public StoreTest {};

TEST_P(LoginTest, FirstLoginCreatesTheAccountAndTheNextFindsIt) {
    auto first = server->login("device-A");
    EXPECT_TRUE(first.newlyCreated);
    // The id has one exact length, while the ticket only has a lower bound, so a longer ticket
    // still passes.
    EXPECT_EQ(first.accountId.size(), 16u);
    EXPECT_GE(first.sessionTicket.size(), 32u);  // >= 128 bits
    auto again = server->login("device-A");
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.accountId, first.accountId);
    // Each login issues a new ticket for the same account. The test does not say whether the first
    // ticket keeps working.
    EXPECT_NE(again.sessionTicket, first.sessionTicket);
}

TEST_P(LoginTest, WithoutCreateAnUnknownDeviceIsRefused) {
    // The request is written out because createAccount has to be false here, while the login
    // helper creates an account for an unknown device.
    Reply r = server->post(
        routes::kLogin, {{"titleId", kTitle}, {"identityId", "nobody"}, {"createAccount", false}});
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.code(), "account_not_found");
}

TEST_P(LoginTest, AnotherTitleIdIsRefused) {
    // Only titleId is wrong. With createAccount true, the unknown device "d" cannot be the reason
    // for the refusal.
    Reply r = server->post(routes::kLogin,
                           {{"titleId", "FFFFF"}, {"identityId", "d"}, {"createAccount", true}});
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.code(), "title_mismatch");
}

TEST_P(LoginTest, ANewAccountHasNoDisplayNameAndKeepsUserDataSetOnCreation) {
    auto login = server->login("device-new");
    Reply profile =
        server->post(routes::kGetProfile, {{"accountId", login.accountId}}, login.sessionTicket);
    ASSERT_EQ(profile.status, 200) << profile.raw;
    // An unnamed account reports an empty string. A missing field would read as null and fail this
    // comparison.
    EXPECT_EQ(profile.json["displayName"], "");
    // A new account: GameData via SaveFanCountOnBackend(0), DeviceModel and Version.
    Reply up = server->post(
        routes::kUpdateUserData,
        {{"data",
          {{"GameData", R"({"fanCount":0})"}, {"DeviceModel", "Desk"}, {"Version", "1.0"}}}},
        login.sessionTicket);
    ASSERT_EQ(up.status, 200) << up.raw;
    Reply all =
        server->post(routes::kGetUserData, {{"accountId", login.accountId}}, login.sessionTicket);
    ASSERT_EQ(all.status, 200);
    // GameData is a string that happens to hold JSON, and it must come back as the same text, not
    // as a parsed object.
    EXPECT_EQ(all.json["data"]["GameData"], R"({"fanCount":0})");
    EXPECT_EQ(all.json["data"]["DeviceModel"], "Desk");
    // Exactly the three keys sent above: the server adds none of its own.
    EXPECT_EQ(all.json["data"].size(), 3u);
}

// The order of the requests matters, because one name passes from account a to account b and each
// status depends on who holds it at that moment.
TEST_P(LoginTest, DisplayNamesAreTrimmedCheckedAndUnique) {
    auto a = server->login("dev-a");
    auto b = server->login("dev-b");
    Reply ok = server->post(routes::kUpdateDisplayName, {{"displayName", "  Berry_Fan "}},
                            a.sessionTicket);
    ASSERT_EQ(ok.status, 200) << ok.raw;
    // The reply carries the stored form of the name: "  Berry_Fan " loses its outer spaces and
    // becomes "Berry_Fan".
    EXPECT_EQ(ok.json["displayName"], "Berry_Fan");

    Reply taken =
        server->post(routes::kUpdateDisplayName, {{"displayName", "berry_fan"}}, b.sessionTicket);
    // Uniqueness ignores case, so "berry_fan" collides with a's "Berry_Fan". A well-formed name
    // that is in use gives 409, while a malformed one gives 400.
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.code(), "name_taken");

    // In order: two characters, nothing left after trimming, angle brackets, 32 characters, a
    // double space inside, and a tab inside. Trimming only helps at the ends, so the last two stay
    // invalid.
    for (const char* bad :
         {"ab", "   ", "a<b>c", "this-name-is-far-too-long-for-us", "two  spaces", "tab\tname"}) {
        Reply r = server->post(routes::kUpdateDisplayName, {{"displayName", bad}}, b.sessionTicket);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_EQ(r.code(), "invalid_display_name") << bad;
    }
    // Renaming to your own name (any case) is fine; a freed name can be taken.
    EXPECT_EQ(
        server->post(routes::kUpdateDisplayName, {{"displayName", "BERRY_FAN"}}, a.sessionTicket)
            .status,
        200);
    // This rename releases "Berry_Fan". Without it, b's request for that name below would get 409
    // again.
    EXPECT_EQ(server->post(routes::kUpdateDisplayName, {{"displayName", "Other"}}, a.sessionTicket)
                  .status,
              200);
    EXPECT_EQ(
        server->post(routes::kUpdateDisplayName, {{"displayName", "Berry_Fan"}}, b.sessionTicket)
            .status,
        200);
    // The logout fallback names the account after its id.
    EXPECT_EQ(
        server->post(routes::kUpdateDisplayName, {{"displayName", a.accountId}}, a.sessionTicket)
            .status,
        200);
    // With no accountId in the body, the profile returned is that of the ticket's own account. It
    // also shows that a's later rename left b's name alone.
    Reply profile = server->post(routes::kGetProfile, Json::object(), b.sessionTicket);
    EXPECT_EQ(profile.json["displayName"], "Berry_Fan");
}

TEST_P(LoginTest, LinkDeviceWithForceMovesItFromAnotherAccount) {
    auto a = server->login("dev-1");
    auto b = server->login("dev-2");
    // Without forceLink, a device that belongs to another account is refused and stays where it
    // is.
    Reply refused =
        server->post(routes::kLinkIdentity, {{"identityKind", "device"}, {"identityId", "dev-1"}},
                     b.sessionTicket);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.code(), "identity_linked_elsewhere");
    // identityKind is left out here and the id is still treated as a device, as the login with
    // dev-1 below confirms.
    Reply moved = server->post(routes::kLinkIdentity,
                               {{"identityId", "dev-1"}, {"forceLink", true}}, b.sessionTicket);
    EXPECT_EQ(moved.status, 200) << moved.raw;
    EXPECT_EQ(server->login("dev-1").accountId, b.accountId);
    // Linking your own device again (the game's LinkDevice after every login) succeeds.
    EXPECT_EQ(server
                  ->post(routes::kLinkIdentity, {{"identityId", "dev-2"}, {"forceLink", true}},
                         b.sessionTicket)
                  .status,
              200);
    Reply info = server->post(routes::kAccountInfo, Json::object(), b.sessionTicket);
    // b ends up with dev-1 and dev-2. Linking dev-2 a second time must not add a third entry.
    EXPECT_EQ(info.json["identities"].size(), 2u);
    Reply infoA = server->post(routes::kAccountInfo, Json::object(), a.sessionTicket);
    // A forced link moves the identity and does not copy it, so a is left with none.
    EXPECT_EQ(infoA.json["identities"].size(), 0u);
}

TEST_P(LoginTest, LogoutWithoutSocialLinkUnlinksTheDeviceAndTheNextLoginIsANewAccount) {
    auto first = server->player("phone", "Runner", 10);
    Reply info =
        server->post(routes::kAccountInfo, {{"accountId", first.accountId}}, first.sessionTicket);
    ASSERT_EQ(info.status, 200);
    // The key must be absent altogether; a null value under "social" would fail this check.
    EXPECT_FALSE(info.json.contains("social"));  // LogOutOptionsValue stays 0
    // An empty body unlinks the device. It does not end the session, so the same ticket can still
    // read the statistics at the end.
    Reply unlink = server->post(routes::kUnlinkIdentity, Json::object(), first.sessionTicket);
    EXPECT_EQ(unlink.status, 200) << unlink.raw;
    auto next = server->login("phone");
    EXPECT_TRUE(next.newlyCreated);
    EXPECT_NE(next.accountId, first.accountId);
    // The old account keeps its data.
    Reply stats = server->post(routes::kGetStatistics, Json::object(), first.sessionTicket);
    // The 10 given to player() is still there, although no device leads to this account any more.
    EXPECT_EQ(stats.json["statistics"][0]["value"], 10);
}

TEST_P(LoginTest, UnlinkWhenNothingIsLinkedFailsClearly) {
    auto login = server->login("lonely");
    EXPECT_EQ(server->post(routes::kUnlinkIdentity, Json::object(), login.sessionTicket).status,
              200);
    // The first unlink removed the account's only link, so an identical second request is a
    // conflict and not a silent success.
    Reply again = server->post(routes::kUnlinkIdentity, Json::object(), login.sessionTicket);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.code(), "not_linked");
    // These kinds were never linked to this account, yet the answer is the same as for a link that
    // has been removed.
    for (const char* kind : {"custom", "alt_device"}) {
        Reply r =
            server->post(routes::kUnlinkIdentity, {{"identityKind", kind}}, login.sessionTicket);
        EXPECT_EQ(r.status, 409) << kind;
        EXPECT_EQ(r.code(), "not_linked") << kind;
    }
    Reply social = server->post(routes::kUnlinkSocial, Json::object(), login.sessionTicket);
    EXPECT_EQ(social.code(), "not_linked");
}

TEST_P(LoginTest, CustomAndAltDeviceIdsLinkLogInAndUnlink) {
    auto login = server->login("main-device");
    ASSERT_EQ(
        server
            ->post(routes::kLinkIdentity, {{"identityKind", "custom"}, {"identityId", "custom-7"}},
                   login.sessionTicket)
            .status,
        200);
    ASSERT_EQ(server
                  ->post(routes::kLinkIdentity,
                         {{"identityKind", "alt_device"}, {"identityId", "other-os-1"}},
                         login.sessionTicket)
                  .status,
              200);
    // createAccount is not sent, and the matching accountId shows that the custom id leads to the
    // account that was created by device.
    Reply viaCustom =
        server->post(routes::kLogin,
                     {{"titleId", kTitle}, {"identityKind", "custom"}, {"identityId", "custom-7"}});
    ASSERT_EQ(viaCustom.status, 200);
    EXPECT_EQ(viaCustom.json["accountId"], login.accountId);
    // The unlink request names only the kind and no id, so the kind alone selects the link to
    // drop.
    EXPECT_EQ(
        server->post(routes::kUnlinkIdentity, {{"identityKind", "custom"}}, login.sessionTicket)
            .status,
        200);
    EXPECT_EQ(
        server->post(routes::kUnlinkIdentity, {{"identityKind", "alt_device"}}, login.sessionTicket)
            .status,
        200);
    Reply info = server->post(routes::kAccountInfo, Json::object(), login.sessionTicket);
    // This has to stop the test on failure, since the next line reads element 0. The device link
    // survives because both unlinks named other kinds.
    ASSERT_EQ(info.json["identities"].size(), 1u);
    EXPECT_EQ(info.json["identities"][0]["kind"], "device");
}

TEST_P(LoginTest, LogoutWithSocialLinkUnlinksDeviceThenSocialAndClearsTheAvatar) {
    auto login = server->player("tablet", "Socialite", 5);
    const std::string user = server->socialUser("Sam");
    const std::string token = server->socialToken(user);
    const std::string picture = "http://127.0.0.1/social/" + user + "/picture";
    ASSERT_EQ(
        server->post(routes::kUpdateUserData, {{"data", {{"SocialID", user}}}}, login.sessionTicket)
            .status,
        200);
    ASSERT_EQ(
        server->post(routes::kUpdateAvatar, {{"avatarUrl", picture}}, login.sessionTicket).status,
        200);
    // The request identifies the social user by the access token alone; the account info below
    // must then report that user's id.
    ASSERT_EQ(server
                  ->post(routes::kLinkSocial, {{"accessToken", token}, {"forceLink", true}},
                         login.sessionTicket)
                  .status,
              200);

    Reply info = server->post(routes::kAccountInfo, Json::object(), login.sessionTicket);
    ASSERT_TRUE(info.json.contains("social"));  // LogOutOptionsValue becomes 1
    EXPECT_EQ(info.json["social"]["userId"], user);
    EXPECT_EQ(info.json["avatarUrl"], picture);

    // The device goes first, then the social link, then the avatar, all with one ticket. The
    // session therefore has to outlive both unlinks, or the later steps would be refused.
    EXPECT_EQ(server->post(routes::kUnlinkIdentity, Json::object(), login.sessionTicket).status,
              200);
    EXPECT_EQ(server->post(routes::kUnlinkSocial, Json::object(), login.sessionTicket).status, 200);
    // The client clears the avatar with its own request, in which an empty string means no
    // picture.
    EXPECT_EQ(server->post(routes::kUpdateAvatar, {{"avatarUrl", ""}}, login.sessionTicket).status,
              200);
    Reply after = server->post(routes::kAccountInfo, Json::object(), login.sessionTicket);
    EXPECT_FALSE(after.json.contains("social"));
    EXPECT_EQ(after.json["avatarUrl"], "");
    EXPECT_TRUE(server->login("tablet").newlyCreated);
}

TEST_P(LoginTest, LogoutEndsTheSession) {
    auto login = server->login("dev-out");
    EXPECT_EQ(server->post(routes::kLogout, Json::object(), login.sessionTicket).status, 200);
    // The ticket that worked for the logout is refused straight afterwards, unlike after an
    // unlink, where it stays usable.
    Reply r = server->post(routes::kGetProfile, Json::object(), login.sessionTicket);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.code(), "unauthorized");
}

TEST_P(LoginTest, AvatarMustBeAnHttpAddressOrEmpty) {
    auto login = server->login("dev-av");
    // The text is a well-formed address, but its scheme is not a web one, so it is refused as a
    // bad field value.
    EXPECT_EQ(server
                  ->post(routes::kUpdateAvatar, {{"avatarUrl", "javascript:alert(1)"}},
                         login.sessionTicket)
                  .code(),
              "invalid_request");
    EXPECT_EQ(server
                  ->post(routes::kUpdateAvatar, {{"avatarUrl", "https://x.example/a.png"}},
                         login.sessionTicket)
                  .status,
              200);
}

// A TEST_P body does not run until its suite is instantiated, so this line is what makes the tests
// above run at all.
ZOO_ON_BOTH_STORES(LoginTest);

}  // namespace
}  // namespace server::testing
