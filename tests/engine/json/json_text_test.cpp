/*
 * Pins down the JSON text layer: output has no spaces and keeps members in insertion order, and
 * nesting is accepted up to a fixed depth.
 */
#include "engine/json/json_text.h"

#include <gtest/gtest.h>

namespace {

namespace json = engine::json;

TEST(JsonText, DumpIsCompactAndKeepsInsertionOrder) {
    json::Json j = json::Json::object();
    j["z"] = 1;
    j["a"] = json::Json::array({true, false});
    j["m"] = json::Json::object();
    j["s"] = "";
    EXPECT_EQ(json::dump(j), R"({"z":1,"a":[true,false],"m":{},"s":""})");
}

TEST(JsonText, ParseKeepsMemberOrder) {
    auto j = json::parse(R"({ "b" : 1 , "a" : [ 2 , 3 ] })");
    ASSERT_TRUE(j.ok());
    EXPECT_EQ(json::dump(*j), R"({"b":1,"a":[2,3]})");
}

}  // namespace

namespace {

TEST(JsonText, DeepButReasonableNestingParses) {
    const std::string text = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(engine::json::parse(text).ok());
    // One more pair of brackets makes 513 levels, so the limit is exactly 512.
    EXPECT_FALSE(engine::json::parse("[" + text + "]").ok());
}

}  // namespace
