// A text's dark rim keeps white letters readable on a white flash.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "software_ui_fixture.h"

namespace engine {
namespace {

class TextOutline : public SoftwareUiFixture {
  protected:
    TextOutline() : SoftwareUiFixture(Color::white()) {}
    // Pixels of r whose red, green and blue add up to less than `below`.
    int dark(const SDL_FRect& r, int below = 200) const {
        return countPixels(r, [below](SDL_Color c) { return c.r + c.g + c.b < below; });
    }
};

TEST_F(TextOutline, WhiteLettersOnAWhiteFlashReadOnlyWithTheirRim) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& label = ui::makeText(canvas, "Dialog", "New High Score!", {{0.5f, 0.5f}, {}, {1000, 200}},
                               96, TextAnchor::MiddleCenter, Color::white());
    drawFrame();
    const SDL_FRect r = label.getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(dark(r), 0) << "white on white: nothing to read";
    label.setOutline(Color::rgba8(45, 27, 51), 5);
    drawFrame();
    EXPECT_GT(dark(r), 2000) << "the rim draws every letter's shape";
    EXPECT_EQ(label.textureBuilds(), 1) << "the rim needs no new layout";
    label.setAlpha(0);
    drawFrame();
    EXPECT_EQ(dark(r), 0) << "the rim fades with the text";
}

// Half way through a fade the letters read as a lighter white, not as grey: the rim's eight
// copies do not pile up to a solid dark under the half-transparent fill.
TEST_F(TextOutline, AHalfFadedTextStaysLightInsteadOfTurningGrey) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& label =
        ui::makeText(canvas, "Dialog", "Avoid to Fall, Tap to Jump",
                     {{0.5f, 0.5f}, {}, {1800, 200}}, 96, TextAnchor::MiddleCenter, Color::white());
    label.setOutline(Color::rgba8(45, 27, 51), 5);
    drawFrame();
    const SDL_FRect r = label.getComponent<RectTransform>()->screenRect();
    constexpr int kGreyOrDarker = 3 * 150;
    const int shown = dark(r, kGreyOrDarker);
    ASSERT_GT(shown, 2000);
    for (const float alpha : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(alpha);
        label.setAlpha(alpha);
        drawFrame();
        EXPECT_LT(dark(r, kGreyOrDarker), shown * alpha * alpha + shown / 10)
            << "the rim shows no more than the square of the alpha";
    }
}

}  // namespace
}  // namespace engine
