/*
 * Builds one canvas with a panel of controls on the left and a scrolling leaderboard on the right,
 * all through the ui factory functions. The controls report through listeners that write into the
 * status line or a value label. Those listeners hold references to the components themselves, not
 * to locals, so they keep working after the function returns, but a label must live as long as the
 * control that writes to it.
 */
#include "engine/ui/demo/ui_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine::demo {

GameObject& buildUiDemo(World& world) {
    // Added only when missing, so a world that already runs a UI system keeps the one it has.
    if (!world.system<UISystem>()) world.addSystem<UISystem>(world);
    GameObject& canvas = ui::makeCanvas(world, "UiDemoCanvas", 10);

    // Left: the controls on a panel.
    Image& panel =
        ui::makeImage(canvas, "Controls", {{0, 0.5f}, {60, 0}, {820, 960}, {0, 0.5f}}, ui::kPanel);
    GameObject& p = panel.gameObject();
    Text& title = ui::makeText(
        p, "Title",
        "<b>Zoomaloo</b> UI — <color=#FF8C00>rich</color> <i>text</i>    <sprite index= 0>",
        {{0.5f, 1}, {0, -70}, {760, 80}}, 48);
    title.setSpriteList({"pickups/berry"});
    Text& status = ui::makeText(p, "Status", "Press the button", {{0.5f, 1}, {0, -150}, {760, 50}},
                                32, TextAnchor::MiddleCenter, Color::rgba8(90, 90, 90));

    Button& button = ui::makeButton(p, "PlayButton", "Play", {{0.5f, 1}, {0, -250}, {360, 100}});
    // The count lives on the heap, owned by the listener that captures it, because a local would
    // be gone by the first click. Copies of the listener share the one count.
    auto clicks = std::make_shared<int>(0);
    button.onClick().addListener([&status, clicks] {
        ++*clicks;
        status.setText("Clicked <color=#2E8B57>" + formatN0(*clicks) + "</color> time" +
                       (*clicks == 1 ? "" : "s"));
    });

    ui::makeText(p, "VolumeLabel", "Music", {{0, 1}, {40, -360}, {200, 50}, {0, 0.5f}}, 32,
                 TextAnchor::MiddleLeft);
    Slider& slider =
        ui::makeSlider(p, "MusicSlider", {{0, 1}, {250, -360}, {420, 50}, {0, 0.5f}}, 0, 1, 0.8f);
    Text& volume = ui::makeText(p, "VolumeValue", "80", {{1, 1}, {-40, -360}, {100, 50}, {1, 0.5f}},
                                32, TextAnchor::MiddleRight);
    // The label is made with the text "80" to agree with the slider's starting 0.8 (0.8 * 100), as
    // this listener is added after the slider already has its value.
    slider.onValueChanged().addListener(
        [&volume](float v) { volume.setText(format00(static_cast<double>(v * 100))); });

    Toggle& toggle = ui::makeToggle(p, "LeftHanded", "Left-handed controls",
                                    {{0, 1}, {40, -450}, {600, 60}, {0, 0.5f}}, false);
    toggle.onValueChanged().addListener(
        [&status](bool on) { status.setText(on ? "Left-handed" : "Right-handed"); });

    std::vector<std::string> months;
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        months.emplace_back(m);
    // The month names are moved into the dropdown, so the local vector must not be read after this
    // call.
    Dropdown& month = ui::makeDropdown(p, "MonthDropdown", std::move(months),
                                       {{0, 1}, {40, -550}, {360, 70}, {0, 0.5f}});
    // The index is ignored and the text read from the dropdown, which works because it stores its
    // new value before it notifies.
    month.onValueChanged().addListener(
        [&status, &month](int) { status.setText("Born in " + month.selectedText()); });

    InputField& name = ui::makeInputField(p, "NameInput", "Enter your name",
                                          {{0, 1}, {40, -660}, {560, 80}, {0, 0.5f}});
    name.setCharacterLimit(12);
    // Leaving the field empty is a valid end of editing and shows "No name".
    name.onEndEdit().addListener(
        [&status](const std::string& n) { status.setText(n.empty() ? "No name" : "Hello, " + n); });

    // Right: a leaderboard of 50 rows.
    ScrollRect& list =
        ui::makeScrollList(canvas, "Leaderboard", {{1, 0.5f}, {-60, 0}, {900, 960}, {1, 0.5f}}, 8);
    GameObject& content = list.content()->gameObject();
    for (int i = 0; i < 50; ++i) {
        Image& row = ui::makeImage(content, "Row" + format00(i + 1), {{0, 1}, {}, {0, 90}},
                                   i % 2 ? Color::rgba8(235, 242, 255) : Color::white());
        ui::makeText(row.gameObject(), "Rank", format00(i + 1),
                     {{0, 0.5f}, {20, 0}, {90, 80}, {0, 0.5f}}, 36, TextAnchor::MiddleLeft);
        ui::makeText(row.gameObject(), "Name", "Player " + std::to_string(i + 1),
                     {{0, 0.5f}, {120, 0}, {420, 80}, {0, 0.5f}}, 36, TextAnchor::MiddleLeft);
        // Falls by 37,123 a row, so the list reads as sorted and stays positive: the last row, i =
        // 49, shows 2,000,000 - 1,819,027 = 180,973.
        ui::makeText(row.gameObject(), "Fans", formatN0(std::int64_t{2'000'000} - i * 37'123),
                     {{1, 0.5f}, {-20, 0}, {300, 80}, {1, 0.5f}}, 36, TextAnchor::MiddleRight);
    }
    return canvas;
}

}  // namespace engine::demo
