// Display names stored before confusable skeletons existed get theirs at start.
#include "server/domain/profile.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

namespace routes = protocol::routes;

class DisplayNameTest : public StoreTest {};

TEST_P(DisplayNameTest, OldNamesGetTheirSkeletonAndAnEarlierNameWins) {
    auto ann = server->player("ann", "Ann", 1);
    auto copy = server->player("copy", "Copy", 1);
    auto& db = server->context().db;
    // As before skeletons: Ann has none, and a look-alike was stored after her.
    db.write([&](storage::Connection& c) {
        c.execute("UPDATE accounts SET display_name_skeleton = NULL");
        c.execute("UPDATE accounts SET display_name = ?, display_name_key = ? WHERE id = ?",
                  {"\xD0\x90nn", "\xD0\x90nn", copy.accountId});
    });
    EXPECT_EQ(domain::backfillNameSkeletons(db), 1);
    EXPECT_EQ(domain::backfillNameSkeletons(db), 0) << "the look-alike stays without one";
    Reply taken = server->post(routes::kUpdateDisplayName, {{"displayName", "\xCE\x91nn"}},
                               server->login("third").sessionTicket);
    EXPECT_EQ(taken.code(), "name_taken");
    // The look-alike keeps its name until it changes it.
    Reply mine = server->post(routes::kGetProfile, protocol::Json::object(), copy.sessionTicket);
    EXPECT_EQ(mine.json["displayName"], "\xD0\x90nn");
}

ZOO_ON_BOTH_STORES(DisplayNameTest);

}  // namespace
}  // namespace server::testing
