/*
 * Draws two known colours on a software renderer, which needs no window, and checks that a capture
 * of the frame or of a part returns them as RGB bytes.
 */
#include "engine/capture/screen_capture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScreenCapture, ReadsBackWhatASoftwareTargetShows) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 200, 100, 50, 255);
    const SDL_Rect block{15, 5, 5, 5};
    SDL_RenderFillRect(r, &block);

    const auto image = captureFrame(r);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 20);
    EXPECT_EQ(image->height, 10);
    EXPECT_EQ(image->at(0, 0)[0], 10);
    EXPECT_EQ(image->at(0, 0)[2], 30);
    EXPECT_EQ(image->at(17, 7)[0], 200);
    EXPECT_EQ(image->at(17, 7)[1], 100);

    const SDL_Rect area{15, 5, 5, 5};
    // Coordinates in the part count from its own corner: (0, 0) is (15, 5) of the target.
    const auto part = captureFrame(r, &area);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 5);
    EXPECT_EQ(part->at(0, 0)[2], 50);
    EXPECT_FALSE(captureFrame(nullptr));

    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine
