// Lists art that reaches past its own canvas: the SVG loader the game uses cuts such art flat at
// the edge, which shows as a straight cut (a burst that fades as a square, a hat without its
// tip). Each file is drawn with a margin of a tenth of its size on every side; any paint in the
// margin is reported with its share of the margin. Pieces made to tile (ground, backdrops) reach
// past their sides on purpose: judge the list by eye. Not part of the game build:
//   g++ -std=c++20 -O2 tools/art/edge_check.cpp $(pkg-config --cflags --libs sdl2 SDL2_image)
//     -o /tmp/edge_check
//   /tmp/edge_check assets/art/effects/*.svg assets/art/obstacles/*.svg
// Exit status 1 if any file reaches past its canvas, 2 if one cannot be read.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The share of the margin's pixels covered (alpha-weighted); negative when unreadable.
double paintPastTheEdge(const char* file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    static const std::regex kRoot(
        R"re(<svg([^>]*?)width="([\d.]+)" height="([\d.]+)" viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)")re");
    std::smatch m;
    if (!std::regex_search(svg, m, kRoot)) return -1;
    const double w = std::stod(m[2]), h = std::stod(m[3]);
    const double x = std::stod(m[4]), y = std::stod(m[5]);
    const double vw = std::stod(m[6]), vh = std::stod(m[7]);
    const double mx = vw * 0.1, my = vh * 0.1;
    char root[512];
    std::snprintf(root, sizeof root, R"(<svg%swidth="%g" height="%g" viewBox="%g %g %g %g")",
                  m[1].str().c_str(), w * 1.2, h * 1.2, x - mx, y - my, vw + 2 * mx, vh + 2 * my);
    svg.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
                root);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    // The margin is 1/12 of the drawn size; one more pixel inwards absorbs edge smoothing.
    const int bx = s->w / 12 + 1, by = s->h / 12 + 1;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    double sum = 0;
    long count = 0;
    for (int row = 0; row < s->h; ++row)
        for (int col = 0; col < s->w; ++col) {
            if (col >= bx && col < s->w - bx && row >= by && row < s->h - by) continue;
            sum += px[row * s->pitch + col * 4 + 3] / 255.0;
            ++count;
        }
    SDL_FreeSurface(s);
    return count ? sum / static_cast<double>(count) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.svg...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const double past = paintPastTheEdge(argv[i]);
        if (past < 0) {
            std::printf("unreadable  %s\n", argv[i]);
            status = 2;
        } else if (past > 0.0005) {
            std::printf("%9.4f  %s\n", past, argv[i]);
            if (status == 0) status = 1;
        }
    }
    return status;
}
