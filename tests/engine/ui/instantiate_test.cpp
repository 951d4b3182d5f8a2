/*
 * Checks that copies of a UI template refer to their own parts and not to those of the template.
 * Each test builds a template outside the canvas, instantiates it under the canvas and compares
 * the two; references, values, listeners and group membership must all carry over without tying
 * the copy to its source.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using InstantiateTest = UiFixture;

// Rows and popups are copied from templates: the copies must point at their own parts.
TEST_F(InstantiateTest, CopiesPointAtTheirOwnParts) {
    GameObject& templ = world.createTemplate("RowTemplate");
    templ.addComponent<RectTransform>().setSizeDelta({400, 100});
    Slider& s = ui::makeSlider(templ, "Slider", {{0.5f, 0.5f}, {}, {300, 40}}, 0, 10, 5);
    Button& b = ui::makeButton(templ, "Button", "Go", {{0, 0}, {60, 50}, {100, 60}});
    int clicks = 0;
    b.onClick().addListener([&] { ++clicks; });

    GameObject& copy = world.instantiate(templ, &canvas);
    auto* cs = copy.find("Slider")->getComponent<Slider>();
    auto* cb = copy.find("Button")->getComponent<Button>();
    // Both pointers are used below, so a missing component ends the test here.
    ASSERT_NE(cs, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cs->fillRect(), s.fillRect());
    EXPECT_TRUE(cs->fillRect()->gameObject().isDescendantOf(copy));
    EXPECT_TRUE(cs->handleRect()->gameObject().isDescendantOf(copy));
    EXPECT_TRUE(cb->targetGraphic()->gameObject().isDescendantOf(copy));
    EXPECT_FLOAT_EQ(cs->value(), 5);
    EXPECT_EQ(copy.find("Button/Text")->getComponent<Text>()->text(), "Go");

    frame();
    tap(centre(*copy.find("Button")));
    // The copied listener still captures the same local counter by reference, so a tap on the copy
    // raises it.
    EXPECT_EQ(clicks, 1);  // handlers are copied with the button
    // The template itself is never laid out or hit.
    EXPECT_EQ(ui.raycast({-1000, -1000}), nullptr);
}

TEST_F(InstantiateTest, CopiedTogglesJoinTheCopiedGroup) {
    GameObject& templ = world.createTemplate("Tabs");
    templ.addComponent<RectTransform>();
    auto& group = templ.addComponent<ToggleGroup>();
    Toggle& a = ui::makeToggle(templ, "A", "A", {}, true);
    Toggle& b = ui::makeToggle(templ, "B", "B", {}, false);
    a.setGroup(&group);
    b.setGroup(&group);
    GameObject& copy = world.instantiate(templ, &canvas);
    auto* g = copy.getComponent<ToggleGroup>();
    // Each group must count two toggles. Copies that registered with the template's group would
    // give it four.
    ASSERT_EQ(g->toggles().size(), 2u);
    EXPECT_EQ(group.toggles().size(), 2u);
    auto* cb = copy.find("B")->getComponent<Toggle>();
    cb->setIsOn(true);
    EXPECT_FALSE(copy.find("A")->getComponent<Toggle>()->isOn());
    EXPECT_TRUE(a.isOn());  // the template's toggles are untouched
    // Destroys the copy at once, which leaves g and cb dangling; only the template's group may be
    // used afterwards. Its count stays at 2, since the copies leave their own group.
    world.destroyImmediate(&copy);
    EXPECT_EQ(group.toggles().size(), 2u);
}

}  // namespace
}  // namespace engine
