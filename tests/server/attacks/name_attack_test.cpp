// Display names cannot impersonate: look-alikes, invisible and direction characters.
#include "tests/server/attacks/attack_fixture.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

TEST_F(AttackTest, DisplayNamesCannotImpersonate) {
    start({});
    // Ann has to hold the name first: the name_taken cases below have nothing else to clash with.
    ASSERT_EQ(post(routes::kUpdateDisplayName, {{"displayName", "Ann"}}, login("ann")).status, 200);
    // A name made of allowed characters that looks like a taken one gives name_taken; a character
    // that is not allowed at all gives invalid_display_name, whoever holds the name.
    struct Case {
        const char* what;
        std::string name;
        const char* code;
    };
    // The override case is split into two literals because a hex escape takes in every hex digit
    // after it, and the A of Ann is one.
    const std::vector<Case> cases{
        {"Cyrillic A", "\xD0\x90nn", "name_taken"},
        {"zero-width space after", "Ann\xE2\x80\x8B", "invalid_display_name"},
        {"right-to-left override before",
         "\xE2\x80\xAE"
         "Ann",
         "invalid_display_name"},
        {"three zero-width spaces", "\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", "invalid_display_name"},
        {"full-width letters", "\xEF\xBC\xA1\xEF\xBD\x8E\xEF\xBD\x8E", "name_taken"},
        {"soft hyphen", "An\xC2\xADn", "invalid_display_name"},
        {"variation selector", "Ann\xEF\xB8\x8F", "invalid_display_name"},
        {"word joiner", "A\xE2\x81\xA0nn", "invalid_display_name"},
        {"Hangul filler", "\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", "invalid_display_name"},
        {"private use", "Ann\xEE\x80\x80", "invalid_display_name"},
        {"control character", "An\x01n", "invalid_display_name"},
        {"capitals", "ANN", "name_taken"},
        {"Cyrillic A in capitals", "\xD0\x90NN", "name_taken"},
        {"Greek capital alpha", "\xCE\x91nn", "name_taken"},
    };
    // The counter runs on into the real names below, so each attempt comes from a new account:
    // imposters 0 to 13, then real names 14 to 16.
    int n = 0;
    for (const auto& c : cases) {
        Reply r = post(routes::kUpdateDisplayName, {{"displayName", c.name}},
                       login("imposter-" + std::to_string(n++)));
        EXPECT_EQ(r.code(), c.code) << c.what << ": " << r.raw;
    }
    // Look-alikes of a name are taken as a whole: after "Bill", "BiII" (capital i) is too.
    ASSERT_EQ(post(routes::kUpdateDisplayName, {{"displayName", "Bill"}}, login("bill")).status,
              200);
    EXPECT_EQ(post(routes::kUpdateDisplayName, {{"displayName", "BiII"}}, login("b2")).code(),
              "name_taken");
    // Real names of other scripts and a name in NFKC are fine; the stored form is NFKC.
    for (std::string name : {"Anna", "\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA", "Jos\xC3\xA9"}) {
        // Anna shows that a name which merely begins like a taken one is still free.
        Reply r = post(routes::kUpdateDisplayName, {{"displayName", name}},
                       login("real-" + std::to_string(n++)));
        EXPECT_EQ(r.status, 200) << name << ": " << r.raw;
    }
    Reply composed =
        post(routes::kUpdateDisplayName, {{"displayName", "Rene\xCC\x81"}}, login("rene"));
    ASSERT_EQ(composed.status, 200) << composed.raw;
    // Sent as e followed by a combining accent, six bytes in all, the name comes back with one
    // composed letter, five bytes.
    EXPECT_EQ(composed.json["displayName"], "Ren\xC3\xA9");
}

}  // namespace
}  // namespace server::testing
