#include "engine/render/line_renderer.h"

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

TEST_F(RenderFixture, LineDrawsAStripWithWidthAndColourRamps) {
    GameObject& o = world_.createObject("line");
    auto& line = o.addComponent<LineRenderer>();
    const Vec3 pts[] = {{-4, 0}, {0, 0}, {0, 2}};
    line.setPositions(pts);
    line.startWidth = 0.5f;
    line.endWidth = 0.5f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    const PixelImage img = frame();
    EXPECT_TRUE(line.isVisible());
    // Near the start: mostly red; at the end of the vertical leg: mostly blue.
    const std::uint8_t* start = img.at(25, 50);
    EXPECT_GT(start[0], 180);
    EXPECT_LT(start[2], 80);
    const std::uint8_t* end = img.at(100, 13);
    EXPECT_GT(end[2], 180);
    EXPECT_LT(end[0], 80);
    expectColour(img, 25, 60, 0, 0, 0);  // half a unit below: outside the 0.25 half-width
    const Bounds b = line.bounds();
    EXPECT_NEAR(b.min().x, -4.25f, 1e-4);
    EXPECT_NEAR(b.max().y, 2.25f, 1e-4);
}

TEST_F(RenderFixture, LineInLocalSpaceMovesWithItsObject) {
    GameObject& o = world_.createObject("line");
    auto& line = o.addComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.setPositionCount(2);
    line.setPosition(0, {0, 0});
    line.setPosition(1, {1, 0});
    o.transform().setPosition({-3, 1});
    EXPECT_NEAR(line.bounds().center.x, -2.5f, 1e-4);
    const PixelImage img = frame();
    const std::uint8_t* p = img.at(50, 30);  // world (-2.5, 1)
    EXPECT_GT(p[0], 200);
    line.setPositionCount(1);
    frame();  // a single point draws nothing and does not crash
}

}  // namespace
}  // namespace engine::test
