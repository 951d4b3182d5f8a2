// The leaderboard screen's rows, filled from board data the way the backend's replies do.
#include "game/online/leaderboard_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/leaderboard_row.h"
#include "tests/game/online/online_world.h"

namespace zoomaloo::testing {
namespace {

// Wires up by hand the parts a scene would supply. The plate image sits on the row object itself,
// while the texts, medal and avatar are children, so hiding the row hides them all.
LBRow& makeRow(engine::World& world, engine::GameObject* parent, const std::string& name) {
    engine::GameObject& o = world.createObject(name, parent);
    LBRow& row = o.addComponent<LBRow>();
    auto text = [&](const char* n) {
        return &world.createObject(n, &o).addComponent<engine::Text>();
    };
    row.rank = text("Rank");
    row.name = text("Name");
    row.score = text("Score");
    row.medal = &world.createObject("Medal", &o).addComponent<engine::Image>();
    row.background = &o.addComponent<engine::Image>();
    row.avatar = &world.createObject("Avatar", &o).addComponent<engine::Image>();
    return row;
}

class LeaderboardScreen : public ::testing::Test {
  protected:
    // The null server selects the offline services, so no real reply fills the board; the tests
    // hand their data to LeaderboardFetchDone themselves.
    void SetUp() override {
        game = std::make_unique<OnlineWorld>(freshDir("board"), nullptr);
        backend = &game->start();
        engine::World& w = game->world();
        engine::GameObject& screen = w.createObject("Leaderboard");
        board = &screen.addComponent<LeaderboardManager>();
        for (int i = 0; i < 5; ++i) {
            LBRow& row = makeRow(w, &screen, "Row" + std::to_string(i));
            row.gameObject().setActive(false);  // hidden until a reply fills it
            // The order of this list matters: the entry at index i of a reply is shown in
            // lbRows[i].
            board->lbRows.push_back(&row);
        }
        board->PlayerRow = &makeRow(w, &screen, "PlayerRow");
        game->frame();
    }

    // Owns the world that backend and board point into, so those two are valid only while it
    // lives.
    std::unique_ptr<OnlineWorld> game;
    BackendManager* backend = nullptr;
    LeaderboardManager* board = nullptr;
};

TEST_F(LeaderboardScreen, RowsGetRanksMedalsAlternatingPlatesAndThePlayersRowById) {
    // The player's row is found by this id: it matches the third entry, hence rank 3 and score 700
    // below.
    backend->backendId = "ME";
    // The fields are account id, rank, name and score. B2 already carries its id as its name, so
    // the row only has to show the name it is given.
    board->LeaderboardFetchDone(std::vector<LBRowData>{
        {"A1", 1, "Ada", 900}, {"B2", 2, "B2", 800}, {"ME", 3, "Zoe", 700}, {"C3", 4, "Cy", 600}});
    struct Expect {
        const char* rank;
        bool medal;
        const char* medalSprite;
        const char* plate;
    };
    // Plates follow the zero-based index, not the rank: rank 1 is index 0 and takes the even
    // plate. Medals stop after rank 3.
    const Expect expect[] = {{"1.", true, "ui/medal_gold", "ui/leaderboard/row_even"},
                             {"2.", true, "ui/medal_silver", "ui/leaderboard/row_odd"},
                             {"3.", true, "ui/medal_bronze", "ui/leaderboard/row_even"},
                             {"4.", false, "", "ui/leaderboard/row_odd"}};
    for (int i = 0; i < 4; ++i) {
        LBRow& row = *board->lbRows[i];
        EXPECT_TRUE(row.gameObject().activeSelf()) << i;
        EXPECT_EQ(row.rank->text(), expect[i].rank) << i;
        EXPECT_EQ(row.medal->gameObject().activeSelf(), expect[i].medal) << i;
        if (expect[i].medal) {
            EXPECT_EQ(row.medal->sprite(), expect[i].medalSprite) << i;
        }
        EXPECT_EQ(row.background->sprite(), expect[i].plate) << i;
    }
    EXPECT_EQ(board->lbRows[1]->name->text(), "B2");  // an unnamed player shows the account id
    // The player's own row shows the bare rank, "3", where the list rows add a dot, "3.".
    EXPECT_EQ(board->PlayerRow->rank->text(), "3");
    EXPECT_EQ(board->PlayerRow->score->text(), "700");
    EXPECT_TRUE(board->PlayerRow->medal->gameObject().activeSelf());
}

TEST_F(LeaderboardScreen, WithoutAReplyThePlayersRowShowsTheLocalView) {
    game->store().setString("PlayerName", "Christopher");
    // The fraction is rounded up for display: 1234.2 becomes "1235".
    Constants::Instance().SaveHighestFans(1234.2f);
    board->gameObject().setActive(false);
    // The screen is already active after SetUp, so it has to be switched off first for this to
    // count as showing it.
    board->gameObject().setActive(true);  // shown: the global board is asked for (offline: nothing)
    game->frame();
    board->LeaderboardFetchDone(std::nullopt);
    EXPECT_EQ(board->PlayerRow->rank->text(), "....");
    EXPECT_EQ(board->PlayerRow->score->text(), "1235");
    // The eleven letters of "Christopher" are cut to the first six, followed by three dots.
    EXPECT_EQ(board->PlayerRow->name->text(), "Christ...");
    EXPECT_FALSE(board->lbRows[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace zoomaloo::testing
