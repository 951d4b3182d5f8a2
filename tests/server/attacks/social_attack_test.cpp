// The social stand-in: off unless asked for, no listing or login without a secret, passwords on
// the consent page, codes bound to the client that asked (PKCE), a victim's link out of reach.
#include "server/core/crypto.h"
#include "tests/server/attacks/attack_fixture.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// The helpers follow the login flow in order: user() creates the social user, consent() posts the
// password form, codeOf() takes the code from the redirect and token() trades it for an access
// token.
class SocialAttack : public AttackTest {
  protected:
    std::string user(const std::string& name, const std::string& password) {
        Reply r = admin(routes::kAdminCreateSocialUser, {{"name", name}, {"password", password}});
        // It throws because the fatal gtest assertions can only be used in functions that return
        // void.
        if (r.status != 200) throw std::runtime_error("create-user failed: " + r.raw);
        return r.json["id"].get<std::string>();
    }
    // The consent form as a browser posts it; the reply's Location (empty when none).
    struct Consent {
        // Stays 0 when no reply came, which fails every status the tests ask for.
        int status = 0;
        std::string location;
        std::string page;
    };
    // The verifier is sent here only as its SHA-256 challenge, while token() sends it in the
    // clear; a test makes a mismatch by giving the two different verifiers.
    Consent consent(const std::string& userId, const std::string& password,
                    const std::string& verifier, const std::string& decision = "allow",
                    const std::string& redirect = kSocialRedirect) {
        // The redirect and the password are encoded because they may hold characters with a
        // meaning in a form; the user id and the decision go in as they are.
        const std::string body = "response_type=code&client_id=" + std::string(kSocialClient) +
                                 "&redirect_uri=" + formEncode(redirect) +
                                 "&state=s-1&code_challenge=" + base64UrlSha256(verifier) +
                                 "&code_challenge_method=S256&user_id=" + userId +
                                 "&password=" + formEncode(password) + "&decision=" + decision;
        auto r = client->Post(routes::kSocialAuthorize, body, "application/x-www-form-urlencoded");
        Consent c;
        if (!r) return c;
        c.status = r->status;
        c.location = r->get_header_value("Location");
        c.page = r->body;
        return c;
    }
    // For cb?code=abc&state=s-1 the match is at 3 and the ampersand at 11, so 11 - 3 - 5 = 3
    // characters are taken: abc. Without an ampersand the count is huge and substr stops at the
    // end. A location without a code gives an empty string.
    static std::string codeOf(const std::string& location) {
        const auto at = location.find("code=");
        if (at == std::string::npos) return {};
        return location.substr(at + 5, location.find('&', at) - at - 5);
    }
    Reply token(const std::string& code, const std::string& verifier,
                const std::string& redirect = kSocialRedirect,
                const std::string& clientId = kSocialClient) {
        return form(routes::kSocialToken, "grant_type=authorization_code&code=" + code +
                                              "&redirect_uri=" + formEncode(redirect) +
                                              "&client_id=" + clientId +
                                              "&code_verifier=" + verifier);
    }
    // 62 characters, within the 43 to 128 that PKCE allows, and with all four punctuation marks it
    // permits. None of them needs encoding in a form.
    const std::string verifier = std::string(50, 'k') + "-verifier._~";
};

TEST_F(SocialAttack, TheStandInIsOffUnlessAskedFor) {
    start({});
    for (const char* path :
         {"/social/test-users", "/social/me", "/social/me/friends", routes::kSocialAuthorize}) {
        // A token is sent along so that the 404 cannot be put down to a missing one.
        EXPECT_EQ(get(path, "token").status, 404) << path;
    }
    EXPECT_EQ(post("/social/login", {{"userId", "1"}}).status, 404);
    EXPECT_EQ(form(routes::kSocialToken, "grant_type=authorization_code&code=x").status, 404);
}

TEST_F(SocialAttack, NoListingAndNoLoginWithoutTheUsersPassword) {
    start({"--social-stand-in"});
    const std::string victim = user("Victim", "victim-secret-1");
    EXPECT_EQ(get("/social/test-users").status, 404) << "the public listing is gone";
    EXPECT_EQ(post("/social/login", {{"userId", victim}}).status, 404) << "so is the login";
    // The listing that remains is an admin route, and a plain post() without admin rights is
    // turned away.
    EXPECT_EQ(post(routes::kAdminListSocialUsers, Json::object()).code(), "admin_required");

    // Nothing, one digit off, the wrong case and the user's own name: each brings back the page
    // with an error and no redirect, so no code leaves the server.
    for (std::string guess : {"", "victim-secret-2", "VICTIM-SECRET-1", "victim"}) {
        const Consent c = consent(victim, guess, verifier);
        EXPECT_EQ(c.status, 200) << guess;
        EXPECT_EQ(c.location, "") << guess;
        EXPECT_NE(c.page.find("Wrong user or password"), std::string::npos) << guess;
    }
    // Guessing on is stopped for that user (whatever the address).
    int refused = 0;
    // Four wrong guesses came before these twelve. The test asks only that some are refused, not
    // at which guess that begins.
    for (int i = 0; i < 12; ++i)
        refused += consent(victim, "guess-" + std::to_string(i), verifier).status == 429;
    EXPECT_GT(refused, 0);
}

// The old attack: a token for the victim without a secret, then link-social with forceLink
// moved the victim's link to the attacker. Now the token needs the victim's password.
TEST_F(SocialAttack, AVictimsLinkCannotBeTaken) {
    start({"--social-stand-in"});
    const std::string victim = user("Victim", "victim-secret-1");
    const std::string victimGame = login("victim-phone");
    const Consent ok = consent(victim, "victim-secret-1", verifier);
    ASSERT_EQ(ok.status, 302);
    // The link is made the proper way first, so there is something to take and the later refusals
    // are not due to a broken flow.
    Reply granted = token(codeOf(ok.location), verifier);
    ASSERT_EQ(granted.status, 200) << granted.raw;
    ASSERT_EQ(post(routes::kLinkSocial, {{"accessToken", granted.json["access_token"]}}, victimGame)
                  .status,
              200);

    const std::string attackerGame = login("attacker-phone");
    const Consent stolen = consent(victim, "not-the-password", verifier);
    // Without a redirect there is no code, and so nothing to trade for a token.
    EXPECT_EQ(codeOf(stolen.location), "");
    // An empty token, a short one and a long one. forceLink is set so that the refusal rests on
    // the token and not on the link already there.
    for (const std::string& forged : {std::string(), std::string("x"), std::string(64, '0')}) {
        Reply r =
            post(routes::kLinkSocial, {{"accessToken", forged}, {"forceLink", true}}, attackerGame);
        EXPECT_EQ(r.code(), "invalid_social_token") << forged;
    }
    // Read with the victim's own ticket after all the attempts: the link must still be in place.
    Reply info = post(routes::kAccountInfo, Json::object(), victimGame);
    EXPECT_EQ(info.json["social"]["userId"], victim) << info.raw;
}

// A code is good once, for the client, redirect address and verifier it was issued for.
TEST_F(SocialAttack, CodesAreSingleUseAndBoundToTheClientThatAsked) {
    start({"--social-stand-in"});
    const std::string ann = user("Ann", "ann-secret-11");
    struct Case {
        const char* name;
        std::string verifier;
        std::string redirect;
        std::string clientId;
    };
    // Each case changes one of the three values and leaves the others right. The challenge travels
    // in the open with the consent request, so sending it back as the verifier must not work.
    const std::vector<Case> cases{
        {"another verifier", std::string(50, 'x'), kSocialRedirect, kSocialClient},
        {"the challenge itself", base64UrlSha256(verifier), kSocialRedirect, kSocialClient},
        {"no verifier", "", kSocialRedirect, kSocialClient},
        {"another redirect", verifier, "http://127.0.0.1:53682/other", kSocialClient},
        {"another client", verifier, kSocialRedirect, "other-app"},
    };
    for (const auto& c : cases) {
        // Every case needs a new code, since a failed trade uses up the one it tried.
        const std::string code = codeOf(consent(ann, "ann-secret-11", verifier).location);
        ASSERT_FALSE(code.empty());
        Reply bad = token(code, c.verifier, c.redirect, c.clientId);
        EXPECT_EQ(bad.status, 400) << c.name;
        // The whole body is compared, so the reply does not tell which of the values was wrong.
        EXPECT_EQ(bad.json, Json({{"error", "invalid_grant"}})) << c.name;
        EXPECT_EQ(token(code, verifier).status, 400) << c.name << ": a tried code is spent";
    }
    // An untouched code with the right values is accepted once, which shows that the cases above
    // failed for their changes alone.
    const std::string code = codeOf(consent(ann, "ann-secret-11", verifier).location);
    EXPECT_EQ(token(code, verifier).status, 200);
    EXPECT_EQ(token(code, verifier).json, Json({{"error", "invalid_grant"}})) << "used twice";
    EXPECT_EQ(token("made-up", verifier).status, 400);
}

TEST_F(SocialAttack, OnlyLoopbackRedirectsAndCleanPages) {
    start({"--social-stand-in"});
    const std::string ann = user("Ann", "ann-secret-11");
    const std::string challenge = base64UrlSha256(verifier);
    // Fetches the consent page; extra goes at the end of the query, after the regular parameters.
    auto page = [&](const std::string& redirect, const std::string& extra = "") {
        return client->Get(
            (std::string(routes::kSocialAuthorize) +
             "?response_type=code&client_id=app&redirect_uri=" + formEncode(redirect) +
             "&state=s&code_challenge=" + challenge + "&code_challenge_method=S256" + extra)
                .c_str());
    };
    for (std::string bad :
         {"https://evil.example/cb", "http://evil.example:80/cb",
          "http://127.0.0.1.evil.example:80/x", "http://localhost:5000/cb", "http://127.0.0.1/cb",
          "http://127.0.0.1:99999/cb", "http://127.0.0.1:80", "http://[::1]:x/cb",
          "javascript:alert(1)", ""}) {
        auto r = page(bad);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << bad;
        EXPECT_FALSE(r->has_header("Location")) << bad;
        // The form is posted with the right password too: the address has to be checked again
        // there, as a client can post without ever loading the page.
        const Consent c = consent(ann, "ann-secret-11", verifier, "allow", bad);
        EXPECT_EQ(c.status, 400) << bad;
        EXPECT_EQ(c.location, "") << bad;
    }
    // Both loopback addresses, with the lowest and the highest port.
    for (std::string good : {"http://127.0.0.1:1/cb", "http://[::1]:65535/a/b"}) {
        auto r = page(good);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << good;
        for (const char* field : {"name=\"user_id\"", "name=\"password\"", "Allow", "Cancel"}) {
            EXPECT_NE(r->body.find(field), std::string::npos) << field;
        }
    }
    // The query already holds the accepted value, so each of these parameters is present twice
    // with two different values.
    for (std::string extra : {"&code_challenge_method=plain", "&response_type=token"}) {
        auto r = page(kSocialRedirect, extra);
        EXPECT_EQ(r->status, 400) << extra;
    }
    // A hostile state value is escaped in the page.
    auto r = client->Get((std::string(routes::kSocialAuthorize) +
                          "?response_type=code&client_id=app&redirect_uri=" +
                          formEncode(kSocialRedirect) + "&state=%22%3E%3Cscript%3Ex%3C/script%3E" +
                          "&code_challenge=" + challenge + "&code_challenge_method=S256")
                             .c_str());
    ASSERT_TRUE(r);
    // The state decodes to a quote and a bracket that would close an attribute, followed by a
    // script tag.
    EXPECT_EQ(r->body.find("<script>"), std::string::npos);

    // Cancelling needs no password. The client learns of it through the redirect, with its own
    // state and no code.
    const Consent denied = consent(ann, "", verifier, "deny");
    EXPECT_EQ(denied.status, 302);
    EXPECT_EQ(denied.location, std::string(kSocialRedirect) + "?error=access_denied&state=s-1");
    // Checked last, after the right password was posted with each of the ten bad addresses.
    EXPECT_EQ(server->log().find("ann-secret-11"), std::string::npos) << "passwords are not logged";
}

}  // namespace
}  // namespace server::testing
