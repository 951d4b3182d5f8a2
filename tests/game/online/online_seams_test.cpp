// The calls into screens and managers that grow in their own time: each reaches the operation
// the other side has, and does nothing while it has none (or no instance lives).
#include "game/online/online_seams.h"

#include <gtest/gtest.h>

namespace zoomaloo::online_seams {
namespace {

struct Missions {
    static inline Missions* instance = nullptr;
    std::string table;
    void ParseMissions(const std::string& s) { table = s; }
};
struct NoMissions {
    [[maybe_unused]] static inline NoMissions* instance = nullptr;
};
struct MenuWithText {
    static inline MenuWithText* instance = nullptr;
    std::string problem;
    void ChangeNameCallback(bool, const std::string&, const std::string& p) { problem = p; }
};
struct MenuWithTaken {
    static inline MenuWithTaken* instance = nullptr;
    int calls = 0;
    bool taken = false;
    void ChangeNameCallback(bool, const std::string&, bool t) {
        ++calls;
        taken = t;
    }
};

TEST(OnlineSeams, MissionDataReachesTheManagerThatTakesIt) {
    EXPECT_FALSE(parseMissions<Missions>("{}"));  // no instance yet
    Missions m;
    Missions::instance = &m;
    EXPECT_TRUE(parseMissions<Missions>("{\"levels\":[]}"));
    EXPECT_EQ(m.table, "{\"levels\":[]}");
    Missions::instance = nullptr;
    EXPECT_FALSE(parseMissions<NoMissions>("{}"));  // no such operation
}

TEST(OnlineSeams, TheNamePopupGetsTheProblemTextOrWhetherTheNameWasTaken) {
    MenuWithText text;
    MenuWithText::instance = &text;
    EXPECT_TRUE(changeNameCallback<MenuWithText>(false, "Zoe", "Name not allowed", false));
    EXPECT_EQ(text.problem, "Name not allowed");
    MenuWithText::instance = nullptr;

    MenuWithTaken taken;
    MenuWithTaken::instance = &taken;
    EXPECT_TRUE(changeNameCallback<MenuWithTaken>(false, "Zoe", "No connection, try again", false));
    EXPECT_FALSE(taken.taken);  // a failure to reach the server is not "Name already taken"
    EXPECT_TRUE(changeNameCallback<MenuWithTaken>(false, "Zoe", "Name already taken", true));
    EXPECT_TRUE(taken.taken);
    EXPECT_EQ(taken.calls, 2);
    MenuWithTaken::instance = nullptr;
}

}  // namespace
}  // namespace zoomaloo::online_seams
