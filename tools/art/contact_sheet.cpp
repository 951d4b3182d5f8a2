// Renders SVG files with SDL2_image (the loader the game uses) into one PNG contact sheet, to
// look at the art and to prove that every file loads. Not part of the game build:
//   g++ -std=c++20 -O2 tools/art/contact_sheet.cpp $(pkg-config --cflags --libs sdl2 SDL2_image)
//     -o /tmp/contact_sheet
//   /tmp/contact_sheet sheet.png 160 8 assets/art/characters/*.svg
// Arguments: output PNG, cell size in px, columns, then the SVG files. Each picture is scaled to
// fit its cell on a light checkerboard (so transparency shows). Exit status 1 if any file fails.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s out.png cell columns file.svg...\n", argv[0]);
        return 2;
    }
    const int cell = std::max(16, std::atoi(argv[2]));
    const int columns = std::max(1, std::atoi(argv[3]));
    const int count = argc - 4;
    const int rows = (count + columns - 1) / columns;
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < sheet->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch);
        for (int x = 0; x < sheet->w; ++x) {
            const bool dark = ((x / 16) + (y / 16)) % 2;
            const bool edge = x % cell == 0 || y % cell == 0;
            const Uint8 v = edge ? 150 : (dark ? 205 : 228);
            row[x] = SDL_MapRGBA(sheet->format, v, v, static_cast<Uint8>(v + (edge ? 0 : 10)), 255);
        }
    }
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const char* file = argv[4 + i];
        SDL_Surface* img = IMG_Load(file);
        if (!img) {
            std::fprintf(stderr, "FAIL %s: %s\n", file, IMG_GetError());
            ++failed;
            continue;
        }
        const float scale = std::min(1.0f, std::min(static_cast<float>(cell - 4) / img->w,
                                                    static_cast<float>(cell - 4) / img->h));
        SDL_Rect dst{(i % columns) * cell + 2, (i / columns) * cell + 2,
                     static_cast<int>(img->w * scale), static_cast<int>(img->h * scale)};
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(img, nullptr, sheet, &dst);
        std::printf("%3d %4dx%-4d %s\n", i, img->w, img->h, file);
        SDL_FreeSurface(img);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", argv[1], IMG_GetError());
        failed = 1;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failed ? 1 : 0;
}
