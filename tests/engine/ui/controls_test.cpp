/*
 * Drives the UI controls with simulated pointer, wheel, key and text input, then checks their
 * state, their callbacks and what reached the game underneath. Tests that aim at a control run a
 * frame first, so that its rectangle has been laid out. gameSaw collects true for a press and
 * false for a release that the UI did not take, so an empty one means the UI kept them all.
 * Placements give anchor, offset and size with y pointing up, while pointer positions have y
 * pointing down on a 1920 by 1080 screen, whose middle is (960, 540).
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Puts a 300 by 100 button in the middle, covering x 810..1110 and y 490..590, and a 200 by 200
// image near the lower left corner as a second thing to press. The button is set up by its member
// initialiser, so it exists before the constructor body adds the counting listener; the canvas
// comes from the base class, which is built earlier still.
class ButtonTest : public UiFixture {
  protected:
    ButtonTest() {
        button.onClick().addListener([this] { ++clicks; });
        ui::makeImage(canvas, "Elsewhere", {{0, 0}, {150, 150}, {200, 200}});
        frame();
    }
    Button& button = ui::makeButton(canvas, "Play", "Play", {{0.5f, 0.5f}, {}, {300, 100}});
    int clicks = 0;
};

TEST_F(ButtonTest, ClickIsPressAndReleaseInside) {
    struct Case {
        const char* name;
        Vec2 down, up;
        int clicks;
    };
    // out is the middle of the Elsewhere image: 150 up from the bottom edge is y = 1080 - 150 =
    // 930. game lies on neither control.
    const Vec2 in{960, 540}, in2{1050, 560}, out{150, 930}, game{1600, 200};
    const Case cases[] = {
        {"inside", in, in, 1},
        {"moved inside", in, in2, 1},
        {"released outside on other UI", in, out, 0},
        {"released over the game", in, game, 0},
        {"pressed elsewhere, released inside", out, in, 0},
    };
    for (const Case& c : cases) {
        // All cases share one button, so the count has to restart for each.
        clicks = 0;
        press(c.down);
        move(c.up);
        release(c.up);
        frame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    EXPECT_TRUE(gameSaw.empty());  // every press began on the UI
}

TEST_F(ButtonTest, NotInteractableBlocksButDoesNothing) {
    button.setInteractable(false);
    frame();
    tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(gameSaw.empty());
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
    EXPECT_EQ(button.targetGraphic()->tint(), button.tints().disabled);

    button.setInteractable(true);
    // The button itself is interactable again, but the group on its ancestor overrules it. Only
    // when both allow it does a tap count, so the total is still 0 here and reaches 1 with the
    // last tap.
    canvas.addComponent<CanvasGroup>().setInteractable(false);
    frame();
    tap({960, 540});
    EXPECT_EQ(clicks, 0);
    canvas.getComponent<CanvasGroup>()->setInteractable(true);
    frame();
    tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedTintWhileHeld) {
    press({960, 540});
    frame();
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    EXPECT_EQ(button.targetGraphic()->tint(), button.tints().pressed);
    release({960, 540});
    frame();
    // The pointer still rests on the button, so the check rules out Pressed without saying which
    // state follows.
    EXPECT_NE(button.state(), Selectable::State::Pressed);
}

TEST_F(ButtonTest, AHandlerMayHideItsOwnPanel) {
    // Deactivates the button's own object from inside its click callback, so the button code must
    // survive going inactive while it is still delivering the click. The counting listener from
    // the constructor runs for the same click.
    button.onClick().addListener([this] { button.gameObject().setActive(false); });
    tap({960, 540});
    frame();
    EXPECT_EQ(clicks, 1);
    tap({960, 540});  // gone: the game gets it
    EXPECT_EQ(clicks, 1);
    // One press and one release, both from the second tap; the button took the first.
    EXPECT_EQ(gameSaw, (std::vector<bool>{true, false}));
}

using EventTriggerTest = UiFixture;

// An on-screen fire button acts while held; the game never sees its presses as taps.
TEST_F(EventTriggerTest, ReportsPressAndReleaseAndTakesThePress) {
    Image& fire = ui::makeImage(canvas, "Fire", {{1, 0}, {-55, 100}, {120, 120}});
    auto& trigger = fire.gameObject().addComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.onPointerDown().addListener([&](const PointerEventData&) { seen.push_back("down"); });
    trigger.onPointerUp().addListener([&](const PointerEventData&) { seen.push_back("up"); });
    trigger.onPointerClick().addListener([&](const PointerEventData&) { seen.push_back("click"); });
    frame();
    const Vec2 at = centre(fire.gameObject());
    // Anchor (1, 0) is the lower right corner. The offset (-55, 100) moves left and up from there,
    // to (1865, 980) on screen.
    EXPECT_NEAR(at.x, 1920 - 55, 1e-3f);
    EXPECT_NEAR(at.y, 1080 - 100, 1e-3f);
    press(at);
    // held() follows the press and the release at once, with no frame in between.
    EXPECT_TRUE(trigger.held());
    frame();
    // The release is reported to the object that was pressed, not to whatever lies under (10, 10).
    // A held action can therefore rely on the up event to end it.
    release({10, 10});  // slid off before letting go: up, no click
    EXPECT_FALSE(trigger.held());
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(gameSaw.empty());
}

using SliderTest = UiFixture;

TEST_F(SliderTest, ValueIsClampedAndRounded) {
    Slider& s = ui::makeSlider(canvas, "S", {{0.5f, 0.5f}, {}, {400, 40}}, 0, 1, 0.5f);
    std::vector<float> seen;
    s.onValueChanged().addListener([&](float v) { seen.push_back(v); });
    // Each pair is the value set and the value expected in the range 0..1. NaN compares false with
    // everything, so a plain clamp could let it through; it must come out as 0.
    const std::pair<float, float> plain[] = {{-1, 0}, {2, 1}, {0.25f, 0.25f}, {NAN, 0}};
    for (auto [in, want] : plain) {
        s.setValue(in);
        EXPECT_FLOAT_EQ(s.value(), want) << in;
    }
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    // Values are rounded to the nearest whole number and kept within 0..10: 3.6 becomes 4, 3.4
    // becomes 3 and 11 becomes 10. The last pair leaves the slider at 0, which the no-change check
    // below depends on.
    const std::pair<float, float> whole[] = {{3.6f, 4}, {3.4f, 3}, {11, 10}, {-0.4f, 0}};
    for (auto [in, want] : whole) {
        s.setValue(in);
        EXPECT_FLOAT_EQ(s.value(), want) << in;
    }
    // Setting the value it already has does not notify.
    const std::size_t n = seen.size();
    s.setValue(0);
    EXPECT_EQ(seen.size(), n);
    // Changes the value from 0 to 5 with no callback; 5 in a range of 0..10 is 0.5 normalized.
    s.setValueWithoutNotify(5);
    EXPECT_EQ(seen.size(), n);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Slider& s = ui::makeSlider(canvas, "Volume", {{0.5f, 0.5f}, {}, {440, 40}}, 0, 1, 0.8f);
    frame();
    // The handle travels over the slider minus half a handle at each end: x 760..1160.
    press({760, 540});
    EXPECT_NEAR(s.value(), 0, 1e-4f);
    // The travel is 400 wide, so x 1060 gives (1060 - 760) / 400 = 0.75. The small change in y has
    // no effect on a horizontal slider.
    move({1060, 545});
    EXPECT_NEAR(s.value(), 0.75f, 1e-3f);
    move({1500, 545});  // beyond the end
    EXPECT_FLOAT_EQ(s.value(), 1);
    release({1500, 545});
    frame();
    // The handle stops with its centre at 1160, the end of its travel, although the pointer went
    // on to 1500.
    const SDL_FRect& handle = s.handleRect()->screenRect();
    EXPECT_NEAR(handle.x + handle.w / 2, 1160, 0.5f);
    EXPECT_TRUE(gameSaw.empty());
}

using ToggleTest = UiFixture;

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto& group = canvas.addComponent<ToggleGroup>();
    Toggle& a =
        ui::makeToggle(canvas, "Global", "Global", {{0.5f, 0.5f}, {-300, 0}, {250, 60}}, true);
    Toggle& b =
        ui::makeToggle(canvas, "Friends", "Friends", {{0.5f, 0.5f}, {300, 0}, {250, 60}}, false);
    a.setGroup(&group);
    b.setGroup(&group);
    std::vector<bool> aSeen;
    // Added after both toggles have joined the group, so it records only what the taps cause.
    a.onValueChanged().addListener([&](bool on) { aSeen.push_back(on); });
    frame();
    EXPECT_TRUE(a.graphic()->shown());
    EXPECT_FALSE(b.graphic()->shown());
    tap(centre(b.gameObject()));
    frame();
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    // Turning b on makes the group turn a off, and a reports that change exactly once.
    EXPECT_EQ(aSeen, std::vector<bool>{false});
    EXPECT_FALSE(a.graphic()->shown());
    tap(centre(b.gameObject()));  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    // With switching off allowed, tapping the toggle that is on leaves the group with none on.
    group.setAllowSwitchOff(true);
    tap(centre(b.gameObject()));
    EXPECT_FALSE(group.anyTogglesOn());
}

using DropdownTest = UiFixture;

TEST_F(DropdownTest, PickAnOptionFromTheList) {
    Dropdown& d = ui::makeDropdown(canvas, "Month", {"Jan", "Feb", "Mar"},
                                   {{0.5f, 0.5f}, {0, 200}, {300, 60}});
    // -1 is no option's index, so it shows whether the callback ran.
    int changed = -1;
    d.onValueChanged().addListener([&](int v) { changed = v; });
    frame();
    EXPECT_EQ(d.captionText()->text(), "Jan");
    tap(centre(d.gameObject()));
    // Stops the test if the list did not open, since the lookup below goes through d.list(). Item
    // names count from 0, so the third row is "Item 2".
    ASSERT_TRUE(d.expanded());
    frame();
    // Rows open below the box: Mar is the third.
    GameObject* third = d.list()->find("Viewport/Content/Item 2");
    ASSERT_NE(third, nullptr);
    tap(centre(*third));
    frame();
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(d.expanded());
    frame();
    EXPECT_EQ(d.captionText()->text(), "Mar");

    // A press beside the open list closes it without a choice.
    tap(centre(d.gameObject()));
    frame();
    // This point is well clear of the box, which covers x 810..1110 and y 310..370, and of the
    // list below it.
    tap({100, 1000});
    frame();
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_TRUE(gameSaw.empty());  // the catcher took that press
}

using InputFieldTest = UiFixture;

TEST_F(InputFieldTest, TypingIsLimitedAndEndsWithReturn) {
    InputField& f = ui::makeInputField(canvas, "Name", "Enter name", {{0.5f, 0.5f}, {}, {500, 80}});
    f.setCharacterLimit(8);
    // Starts as something other than an empty string, so that ending with empty text would also be
    // noticed.
    std::string ended = "-";
    f.onEndEdit().addListener([&](const std::string& s) { ended = s; });
    frame();
    EXPECT_TRUE(f.placeholder()->shown());
    tap(centre(f.gameObject()));
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(input.textInputActive());
    input.injectText("Hé <b>");         // multi-byte and markup characters count once each
    input.injectKey(SDLK_SPACE, true);  // typing a space does not jump
    // The text so far has six characters, though é takes two bytes, so a limit of 8 leaves room
    // for only "wo". The space key added nothing: characters arrive through injectText, not
    // through key events.
    input.injectText("world");
    frame();
    EXPECT_EQ(f.text(), "Hé <b>wo");
    EXPECT_EQ(f.textComponent()->text(), "Hé <b>wo");
    EXPECT_FALSE(f.placeholder()->shown());
    // Each backspace removes one character: o, then w, then the closing bracket of the markup.
    input.injectKey(SDLK_BACKSPACE, true);
    input.injectKey(SDLK_BACKSPACE, true);
    input.injectKey(SDLK_BACKSPACE, true);
    EXPECT_EQ(f.text(), "Hé <b");
    input.injectKey(SDLK_RETURN, true);
    EXPECT_EQ(ended, "Hé <b");
    EXPECT_FALSE(input.textInputActive());
    EXPECT_TRUE(gameSaw.empty());
}

TEST_F(InputFieldTest, ContentTypesFilterCharacters) {
    InputField& f = ui::makeInputField(canvas, "F", "", {{0.5f, 0.5f}, {}, {500, 80}});
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Characters that do not fit are dropped one by one and the rest are kept. An integer takes a
    // minus only at the front, so "-12a-3" becomes "-123"; an address loses its space and its
    // second @; the standard type drops the tab but keeps the space.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3", "-123"},
        {InputField::ContentType::EmailAddress, "me @x.org@y", "me@x.orgy"},
        {InputField::ContentType::Alphanumeric, "ab_1 2", "ab12"},
        {InputField::ContentType::Standard, "a\tb c", "ab c"},
    };
    frame();
    for (const Case& c : cases) {
        // The field is reused, so the previous case's text has to be cleared before the next one
        // is typed.
        f.setText("");
        f.setContentType(c.type);
        tap(centre(f.gameObject()));
        input.injectText(c.typed);
        EXPECT_EQ(f.text(), c.kept) << c.typed;
        tap({50, 50});  // a press elsewhere ends the edit
        EXPECT_FALSE(f.isFocused());
    }
}

using ScrollTest = UiFixture;

TEST_F(ScrollTest, DragAndWheelScrollAClampedList) {
    ScrollRect& list = ui::makeScrollList(canvas, "Board", {{0.5f, 0.5f}, {}, {600, 500}}, 0);
    int clicks = 0;
    for (int i = 0; i < 50; ++i) {
        Button& row = ui::makeButton(list.content()->gameObject(), "Row" + std::to_string(i), "",
                                     {{0, 1}, {}, {0, 100}});
        row.onClick().addListener([&] { ++clicks; });
    }
    // Without inertia the content stays where the drag leaves it, so the offset measured after the
    // release comes from the drag alone.
    list.setInertia(false);
    frame();
    frame();
    // 50 rows of 100 in a 500 view: 4,500 units to travel.
    EXPECT_FLOAT_EQ(list.content()->localRect().h, 5000);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1);

    // Dragging a row upwards scrolls and does not click it.
    press({960, 700});
    for (int i = 1; i <= 10; ++i) {
        move({960, 700.0f - 30.0f * static_cast<float>(i)});
        frame();
    }
    // The content follows the pointer, so the release can land on the very row that was pressed.
    // The drag has to cancel the click that this would otherwise be.
    release({960, 400});
    frame();
    EXPECT_EQ(clicks, 0);
    const float y = list.content()->anchoredPosition().y;
    // The pointer travels 700 - 400 = 300 upwards. The content may lag behind by less than 50, but
    // must not move further than the pointer did.
    EXPECT_GT(y, 250);
    EXPECT_LE(y, 300);

    // A tap still clicks a row.
    tap({960, 540});
    EXPECT_EQ(clicks, 1);

    // The wheel moves by steps and stops at the ends.
    list.setScrollSensitivity(100);
    // Places the pointer over the list without pressing, so that the wheel has something to
    // scroll.
    input.injectPointer(960, 540, false);
    // Negative steps scroll towards the end: 2 steps of 100 add 200 to the offset. The two larger
    // turns overshoot by far and must stop at exactly 0 and 4500.
    input.injectWheel(-2);
    EXPECT_FLOAT_EQ(list.content()->anchoredPosition().y, y + 200);
    input.injectWheel(100);
    EXPECT_FLOAT_EQ(list.content()->anchoredPosition().y, 0);
    input.injectWheel(-1000);
    frame();
    EXPECT_FLOAT_EQ(list.content()->anchoredPosition().y, 4500);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
    // Rows scrolled out of the view are not drawn.
    EXPECT_LT(ui.graphicCount(), 20u);
}

// Inertia stays at its default here. Four quick moves of 60 give the content a speed that must
// outlast the release, fade to exactly zero and leave the offset within 0..4500.
TEST_F(ScrollTest, AFlickCoastsAndStopsInsideTheList) {
    ScrollRect& list = ui::makeScrollList(canvas, "Board", {{0.5f, 0.5f}, {}, {600, 500}}, 0);
    for (int i = 0; i < 50; ++i)
        ui::makeImage(list.content()->gameObject(), "Row" + std::to_string(i),
                      {{0, 1}, {}, {0, 100}});
    frame();
    frame();
    press({960, 700});
    for (int i = 1; i <= 4; ++i) {
        move({960, 700.0f - 60.0f * static_cast<float>(i)});
        frame();
    }
    release({960, 460});
    const float released = list.content()->anchoredPosition().y;
    frame();
    frame();
    EXPECT_GT(list.content()->anchoredPosition().y, released);  // still moving after release
    EXPECT_GT(list.velocity().y, 0);
    driver.runFor(10);
    EXPECT_EQ(list.velocity(), Vec2(0, 0));
    const float y = list.content()->anchoredPosition().y;
    EXPECT_GE(y, 0);
    EXPECT_LE(y, 4500);
    // A press stops the coast at once.
    press({960, 700});
    for (int i = 1; i <= 4; ++i) {
        move({960, 700.0f - 60.0f * static_cast<float>(i)});
        frame();
    }
    release({960, 460});
    frame();
    press({960, 600});
    // Checked with no frame after the press, so the press itself has to clear the speed.
    EXPECT_EQ(list.velocity(), Vec2(0, 0));
    release({960, 600});
}

}  // namespace
}  // namespace engine
