/*
 * Checks how named pictures become textures packed into shared atlas pages. A manifest, a
 * directory or raw bytes register sprites; find() looks one up without drawing it, while get(),
 * build(), preload() or rendering a frame rasterises it. Releasing art or changing the density
 * drops textures but keeps the Sprite objects, so pointers to them stay usable. The later tests
 * cover the disk cache, bad input, and which art is held across scene changes.
 */
#include "engine/render/sprite_library.h"

#include <unistd.h>

#include <fstream>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpriteLibraryTest : public RenderFixture {};

TEST_F(SpriteLibraryTest, ManifestGivesSizesPivotsAndAnimations) {
    // Rasterises the whole manifest at once, so the textures and source rectangles below are
    // filled in.
    library_->build();
    const Sprite* red = library_->find("test/red");
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->texture);
    EXPECT_EQ(red->size, (Vec2{1, 1}));
    EXPECT_EQ(red->source.w, 100);  // 100 px per unit by default
    const Sprite* foot = library_->find("test/foot");
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(foot->source.h, 200);
    const Sprite* png = library_->find("test/green_png");  // no size: the file's own / 100
    ASSERT_TRUE(png);
    // The file is 50 px wide, and 50 / 100 px per unit gives 0.5.
    EXPECT_NEAR(png->size.x, 0.5f, 1e-5);
    EXPECT_EQ(library_->find("test/none"), nullptr);
    const auto* blink = library_->animation("test/blink");
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->size(), 2u);
    EXPECT_EQ(library_->animationFrameRate("test/blink"), 8);
    EXPECT_EQ(library_->atlasCount(), 1u);
}

TEST_F(SpriteLibraryTest, SpritesAreRasterisedOnFirstUseOnly) {
    EXPECT_EQ(library_->packedCount(), 0u);
    const Sprite* blue = library_->find("test/blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->texture, nullptr);
    EXPECT_EQ(blue->size, (Vec2{1, 1}));  // known before rasterising, for bounds and layout
    EXPECT_TRUE(library_->get("test/blue").texture);
    EXPECT_EQ(library_->packedCount(), 1u);
    // Drawing a sprite nobody asked for yet brings it in.
    GameObject& o = world_.createObject("s");
    o.addComponent<SpriteRenderer>("test/halves");
    const PixelImage img = frame();
    // The picture is 2 units wide and centred at x = 100. At 20 px per unit it covers 80 to 120,
    // so 85 lies in the red half and 115 in the green one.
    expectColour(img, 85, 50, 255, 0, 0);
    // One sprite came in through get() and one through drawing.
    EXPECT_EQ(library_->packedCount(), 2u);
    // The textures go but the entries stay, so blue can still be read below.
    library_->releaseAll();
    EXPECT_EQ(library_->atlasCount(), 0u);
    EXPECT_EQ(blue->texture, nullptr);
    expectColour(frame(), 115, 50, 0, 255, 0);  // comes back when drawn again
    library_->preload("test/");
    // The prefix matches all five sprites of the manifest, drawn before or not.
    EXPECT_EQ(library_->packedCount(), 5u);
}

// Downloaded pictures (avatars) arrive as bytes: SVG text and PNG are both drawn, each told
// apart by its content, and bytes that are neither fall back to the placeholder.
TEST_F(SpriteLibraryTest, PicturesFromBytesAreRasterisedLikeFiles) {
    // The leading newline makes sure that SVG text is recognised even when the tag is not the very
    // first byte.
    const std::string svg =
        "\n<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect width='100' height='100' fill='#0000ff'/></svg>";
    std::string png;
    {
        std::ifstream in(renderData() / "green.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Stops here if the data file could not be read, since empty bytes would test something else.
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
        Vec2 size;
    };
    const Case cases[] = {
        {"bytes/svg", svg, true, {1, 1}},
        {"bytes/png", png, true, {0.5f, 0.5f}},
        {"bytes/junk", "not a picture", false, {1, 1}},
    };
    for (const Case& c : cases) {
        SpriteSource src;
        src.name = c.name;
        src.bytes = std::make_shared<const std::string>(c.bytes);
        library_->add(src);
        const Sprite& sprite = library_->get(c.name);
        // The junk entry still returns a usable sprite of 1 by 1 units, only without a texture.
        EXPECT_EQ(sprite.texture != nullptr, c.decodes) << c.name;
        EXPECT_NEAR(sprite.size.x, c.size.x, 1e-5) << c.name;
    }
    GameObject& o = world_.createObject("avatar");
    o.addComponent<SpriteRenderer>("bytes/svg");
    expectColour(frame(), 100, 50, 0, 0, 255);
}

TEST_F(SpriteLibraryTest, AtlasCellsDoNotOverlapAndSpillToNewPages) {
    SpriteLibrary small(renderer_, {.cacheDir = {}, .pixelsPerUnit = 100, .maxAtlasSize = 256});
    ASSERT_TRUE(small.loadManifest(renderData() / "manifest.json"));
    small.build();
    // The 200×100 and 100×200 pictures alone force a second page: side by side they need 300 px of
    // width, and stacked 300 px of height.
    EXPECT_GE(small.atlasCount(), 2u);  // 200×100 + 100×200 + 2×100² + 50² do not fit in 256²
    std::vector<const Sprite*> all;
    for (auto name : {"test/red", "test/blue", "test/halves", "test/foot", "test/green_png"})
        all.push_back(small.find(name));
    // Starting j after i compares each pair once and never a sprite with itself.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Rectangles on different pages may have equal coordinates without touching, so only
            // sprites on the same page are compared.
            if (all[i]->texture != all[j]->texture) continue;
            SDL_Rect overlap;
            EXPECT_FALSE(SDL_IntersectRect(&all[i]->source, &all[j]->source, &overlap))
                << all[i]->name << " / " << all[j]->name;
        }
}

TEST_F(SpriteLibraryTest, DensityChangeRerasterisesInPlace) {
    library_->build();
    const Sprite* red = library_->find("test/red");
    library_->setPixelsPerUnit(30);
    EXPECT_EQ(red->texture, nullptr);  // released; rasterised again on next use
    library_->build();
    EXPECT_EQ(library_->find("test/red"), red);  // same address, new raster
    // One unit at 30 px per unit is 30 px. The size in units does not change with the density, so
    // layouts stay as they were.
    EXPECT_EQ(red->source.w, 30);
    EXPECT_EQ(red->size, (Vec2{1, 1}));
}

TEST_F(SpriteLibraryTest, SecondStartReadsTheDiskCache) {
    // The process id keeps test runs at the same time out of each other's cache; the removal below
    // clears leftovers of an earlier process with the same id.
    const auto cache =
        std::filesystem::temp_directory_path() / ("zoo_sprite_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache);
    {
        // The block ends the first library before the second starts, so the two share nothing but
        // the directory.
        SpriteLibrary first(renderer_, {.cacheDir = cache, .pixelsPerUnit = 40});
        first.loadManifest(renderData() / "manifest.json");
        first.build();
        EXPECT_EQ(first.cacheHits(), 0);
        EXPECT_EQ(first.rasterised(), 5);
    }
    SpriteLibrary second(renderer_, {.cacheDir = cache, .pixelsPerUnit = 40});
    second.loadManifest(renderData() / "manifest.json");
    second.build();
    EXPECT_EQ(second.cacheHits(), 5);
    EXPECT_EQ(second.rasterised(), 0);
    // A cached sprite has its full raster size: 2 units at 40 px per unit are 80 px.
    EXPECT_EQ(second.find("test/halves")->source.w, 80);
    // A different density is a different key.
    second.setPixelsPerUnit(50);
    second.build();
    // The second library had rasterised nothing until now, so these five all come from the new
    // density.
    EXPECT_EQ(second.rasterised(), 5);
    std::filesystem::remove_all(cache);
}

TEST_F(SpriteLibraryTest, BadFilesAndManifestsAreLoggedNotFatal) {
    SpriteLibrary lib(renderer_, {});
    EXPECT_FALSE(lib.loadManifest(renderData() / "no_such_manifest.json"));
    const auto bad = std::filesystem::temp_directory_path() /
                     ("zoo_bad_manifest_" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // manifest is loaded.
    std::ofstream(bad) << "{ not json";
    EXPECT_FALSE(lib.loadManifest(bad));
    // The entries are one without a file, one whose file does not exist, and one that is not an
    // object. They do not fail the load: the first is left out, the second is kept without a
    // texture.
    std::ofstream(bad)
        << R"({"sprites": [{"name": "x"}, {"name": "gone", "file": "gone.svg"}, 7]})";
    EXPECT_TRUE(lib.loadManifest(bad));
    lib.build();
    ASSERT_TRUE(lib.find("gone"));
    EXPECT_EQ(lib.find("gone")->texture, nullptr);
    EXPECT_EQ(lib.find("x"), nullptr);
    // get() returns a reference, so an unknown name yields the placeholder where find() returns
    // null.
    EXPECT_TRUE(lib.get("unknown").placeholder);
    std::filesystem::remove(bad);
}

TEST_F(SpriteLibraryTest, DirectoryNamesSpritesByRelativePath) {
    SpriteLibrary lib(renderer_, {});
    lib.addDirectory(renderData());
    lib.build();
    // The name is the path below the given directory without its extension.
    EXPECT_TRUE(lib.find("red"));
    EXPECT_TRUE(lib.find("green"));
    // Fully covered pictures may be copied without blending; a disc may not.
    EXPECT_TRUE(lib.find("red")->opaque);
    EXPECT_FALSE(lib.find("dot")->opaque);
    EXPECT_NEAR(lib.find("halves")->size.x, 2, 1e-5);  // 200 px wide SVG
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderFixture, SceneChangeReleasesTheOldScenesArt) {
    world_.scenes().add(
        "A", [](World& w) { w.createObject("a").addComponent<SpriteRenderer>("test/red"); });
    world_.scenes().add("B", [](World& w) {
        GameObject& cam = w.createObject("cam");
        // A half height of 2.5 units makes the view 5 units high, which gives 20 px per unit on a
        // frame 100 px high.
        cam.addComponent<Camera>().setOrthographicSize(2.5f);
        w.createObject("b").addComponent<SpriteRenderer>("test/blue");
    });
    // Scene A creates no camera, so the fixture's camera has to survive the load for the frame to
    // show anything.
    world_.dontDestroyOnLoad(camera_->gameObject());
    ASSERT_TRUE(world_.scenes().loadImmediately("A"));
    expectColour(frame(), 100, 50, 255, 0, 0);
    EXPECT_EQ(library_->packedCount(), 1u);
    // load() only requests the change, unlike loadImmediately(), so a step has to finish before
    // the new scene can be drawn.
    ASSERT_TRUE(world_.scenes().load("B"));
    driver_.step();  // the load happens at the end of this frame
    const PixelImage img = frame();
    expectColour(img, 100, 50, 0, 0, 255);
    EXPECT_EQ(library_->packedCount(), 1u);  // only the blue square is held now
    EXPECT_EQ(library_->find("test/red")->texture, nullptr);
}

// Loading a scene rasterises the art its components name, so the first frame need not do it. No
// frame is drawn here, which shows that the textures come from the load itself.
TEST_F(RenderFixture, SceneLoadPreloadsTheArtOfTemplatesToo) {
    world_.scenes().add("C", [](World& w) {
        GameObject& pool = w.createTemplate("Obstacle");  // never drawn before it is cloned
        pool.addComponent<SpriteRenderer>("test/halves");
        w.createObject("fx").addComponent<ParticleSystem>().sprite = "test/foot";
        // An unknown sprite name must not stop the load, and it adds nothing to the packed count
        // of 2 below.
        w.createObject("odd").addComponent<SpriteRenderer>("no/such/sprite");
    });
    ASSERT_TRUE(world_.scenes().loadImmediately("C"));
    EXPECT_TRUE(library_->find("test/halves")->texture);
    EXPECT_TRUE(library_->find("test/foot")->texture);
    EXPECT_EQ(library_->packedCount(), 2u);
}

}  // namespace
}  // namespace engine::test
