// Endless background layers: the copy, the wrap, pausing, re-skinning of the copy and the seam
// cover that stays on the join.
#include "game/world/scenery/parallax.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "scenery_stage.h"

namespace zoomaloo {
namespace {

using testing::SceneryStage;

// A layer of a fixed width under a themed parent, as the scene's backdrop has them.
struct Layer {
    engine::GameObject* root;
    Parallax* parallax;
    levelHandler* handler;
};

Layer makeLayer(SceneryStage& s, float width, float speed = 10) {
    engine::GameObject& root = s.world().createObject("TestBackdrop");
    auto& handler = root.addComponent<levelHandler>();
    engine::GameObject& o = s.world().createObject("Hills", &root);
    o.transform().setPosition({0, SceneryStage::kHigh, 0});
    o.addComponent<engine::SpriteRenderer>();
    auto& changer = o.addComponent<ImageChanger>();
    changer.bgEnum = BGChangerEnum::hills;
    handler.levelObj.push_back(&changer);
    auto& p = o.addComponent<Parallax>();
    p.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    p.FixedSize = {width, 4, 0};
    p.ParallaxSpeed = speed;
    p.imageChanger = &changer;
    return {&root, &p, &handler};
}

Parallax* copyOf(const Layer& l) {
    return l.parallax->_clone ? l.parallax->_clone->getComponent<Parallax>() : nullptr;
}

TEST(Parallax, MakesOneCopyBesideItselfThatJoinsTheThemeApplier) {
    SceneryStage s("parallax-copy");
    Layer l = makeLayer(s, 20);
    s.level().Speed = 0;
    s.game.frames(1);
    Parallax* copy = copyOf(l);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->shouldClone);
    EXPECT_EQ(copy->_clone, nullptr) << "the copy makes no copy of its own";
    EXPECT_EQ(copy->transform().position(), (engine::Vec3{20, SceneryStage::kHigh, 0}));
    EXPECT_EQ(copy->_initialPosition, l.parallax->_initialPosition);
    EXPECT_EQ(l.parallax->_width, 20);
    EXPECT_EQ(l.parallax->_direction, (engine::Vec3{-1, 0, 0}));
    ASSERT_EQ(l.handler->levelObj.size(), 2u);
    EXPECT_EQ(l.handler->levelObj[1], copy->getComponent<ImageChanger>());
    EXPECT_EQ(copy->gameObject().parent(), l.root);
}

TEST(Parallax, ALeftLayerTwentyWideJumpsByFortyWhenItPassesMinusTwenty) {
    SceneryStage s("parallax-wrap");
    Layer l = makeLayer(s, 20, 5);  // half the run speed
    s.level().Speed = 0;
    s.game.frames(1);
    s.level().Speed = 12;  // the layer moves 6 units a second
    s.game.run(3.0);       // 18 units: not yet past -20
    const float x = l.parallax->transform().position().x;
    EXPECT_NEAR(x, -18, 0.2f);
    s.game.run(0.5);  // past -20: jumps by +40
    const float after = l.parallax->transform().position().x;
    EXPECT_NEAR(after, -21 + 40, 0.2f);
    // The pair always covers the stretch from -10 to 10 (a 20-unit view) without a gap.
    const float copyX = copyOf(l)->transform().position().x;
    EXPECT_NEAR(std::abs(after - copyX), 20, 1e-3f);
}

TEST(Parallax, NothingMovesWhilePausedAtTimeScaleZero) {
    SceneryStage s("parallax-pause");
    Layer l = makeLayer(s, 20);
    s.level().Speed = 0;
    s.game.frames(1);
    s.level().Speed = 20;
    s.world().time().setTimeScale(0);
    s.game.frames(30);
    EXPECT_EQ(l.parallax->transform().position().x, 0);
    s.world().time().setTimeScale(1);
    s.game.frames(1);
    EXPECT_LT(l.parallax->transform().position().x, 0);
}

TEST(Parallax, EachLayerKeepsItsOwnSeamCoverOnTheJoinOfItsPair) {
    SceneryStage s("parallax-seam");
    Layer a = makeLayer(s, 20, 10);
    Layer b = makeLayer(s, 30, 5);
    engine::GameObject& coverA = s.world().createObject("SeamA");
    engine::GameObject& coverB = s.world().createObject("SeamB");
    a.parallax->mergeBG = &coverA;
    b.parallax->mergeBG = &coverB;
    s.level().Speed = 0;
    s.game.frames(1);
    s.level().Speed = 10;
    for (int i = 0; i < 400; ++i) {
        s.game.frames(1);
        // The join: the right edge of the copy that is further left.
        for (const Layer* l : {&a, &b}) {
            const float x1 = l->parallax->transform().position().x;
            const float x2 = copyOf(*l)->transform().position().x;
            const float join = std::min(x1, x2) + l->parallax->_width / 2;
            const engine::GameObject& cover = l == &a ? coverA : coverB;
            ASSERT_NEAR(cover.transform().position().x, join, 1e-3f) << "frame " << i;
        }
    }
}

TEST(Parallax, ALayerShownAgainRejoinsItsPartner) {
    SceneryStage s("parallax-rejoin");
    Layer l = makeLayer(s, 20);
    s.level().Speed = 0;
    s.game.frames(1);
    l.parallax->gameObject().setActive(false);  // a theme without this layer
    s.level().Speed = 10;
    s.game.run(1.0);
    l.parallax->gameObject().setActive(true);
    const float x = l.parallax->transform().position().x;
    const float partner = copyOf(l)->transform().position().x;
    EXPECT_NEAR(std::abs(x - partner), 20, 1e-3f);
}

}  // namespace
}  // namespace zoomaloo

namespace zoomaloo {
namespace {

TEST(Parallax, InChristmasAWrapShowsOneOfTheLayersExtras) {
    SceneryStage s("parallax-christmas");
    engine::GameObject& o = s.world().createObject("Garland");
    o.transform().setPosition({0, SceneryStage::kHigh, 0});
    o.addComponent<engine::SpriteRenderer>();
    auto& changer = o.addComponent<ImageChanger>();
    changer.bgEnum = BGChangerEnum::Extra_BG;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& extra = s.world().createObject("Extra", &o);
        extra.setActive(false);
        changer.extraBGObjects.push_back(&extra);
    }
    auto& p = o.addComponent<Parallax>();
    p.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    p.FixedSize = {10, 2, 0};
    p.imageChanger = &changer;
    s.level().Speed = 0;
    s.game.frames(1);
    // Extras shown on the layer and on its copy (each shows one of its own when it wraps).
    auto shown = [&] {
        int n = 0;
        for (ImageChanger* c : {&changer, p._clone->getComponent<ImageChanger>()})
            for (engine::GameObject* e : c->extraBGObjects)
                n += e->activeSelf();
        return n;
    };
    // The theme as a portal leaves it (a sprite activated later takes it from the stored world).
    Constants::Instance().SetIsTutorialDone(true);
    Constants::Instance().SetCurrentEnvironment(Constants::environments::night);
    s.level().bgIndex = 5;  // night: a wrap shows nothing
    s.level().Speed = 20;
    s.game.run(0.6);  // 12 units: past its width once
    EXPECT_EQ(shown(), 0);
    Constants::Instance().SetCurrentEnvironment(Constants::environments::christmas);
    s.level().bgIndex = 8;
    s.game.run(1.2);  // both wrap once more
    EXPECT_EQ(shown(), 2) << "one extra on each";
    // The copy carries extras of its own, shown by its own wraps.
    ASSERT_NE(p._clone, nullptr);
    EXPECT_EQ(p._clone->getComponent<ImageChanger>()->extraBGObjects.size(), 3u);
    EXPECT_NE(p._clone->getComponent<ImageChanger>()->extraBGObjects[0], changer.extraBGObjects[0]);
}

}  // namespace
}  // namespace zoomaloo
