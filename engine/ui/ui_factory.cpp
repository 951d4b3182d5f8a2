/*
 * Assembles small trees of UI objects in code, so that callers get a usable control from one call.
 * The layered builders rest on makeElement or makeStretched, which create the child object through
 * the parent's world and give it a RectTransform; visuals and child parts are added on top. A
 * control's component sits on the outer object and receives pointers to the images, texts or
 * rectangles it works with. Inner proportions are derived from the height in the given Place, so a
 * control scales with its size. Returned references are to components or objects that live in the
 * world, not to anything held here.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout.h"

namespace engine::ui {

// The RectTransform matters even though layout overwrites its rectangle with the screen: without
// it, components on the canvas object itself, such as a backdrop image, are neither laid out nor
// drawn.
GameObject& makeCanvas(World& world, std::string name, int sortOrder, Vec2 reference, float match) {
    GameObject& o = world.createObject(std::move(name));
    o.addComponent<RectTransform>();
    auto& c = o.addComponent<Canvas>();
    c.setSortOrder(sortOrder);
    c.setReferenceResolution(reference);
    c.setMatchWidthOrHeight(match);
    return o;
}

GameObject& makeElement(GameObject& parent, std::string name, const Place& p) {
    GameObject& o = parent.world().createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    // Both anchors are the same point, so the size below is the element's real size and does not
    // follow the parent's.
    rt.setAnchors(p.anchor, p.anchor);
    rt.setPivot(p.pivot);
    rt.setSizeDelta(p.size);
    rt.setAnchoredPosition(p.position);
    return o;
}

GameObject& makeStretched(GameObject& parent, std::string name, float inset) {
    GameObject& o = parent.world().createObject(std::move(name), &parent);
    // The RectTransform is what lets layout descend: an object without one ends the walk, and its
    // children are not laid out either.
    o.addComponent<RectTransform>().stretch(inset);
    return o;
}

Image& makeImage(GameObject& parent, std::string name, const Place& place, Color color,
                 std::string sprite) {
    // The image goes on the new element itself, so callers reach that object through the returned
    // component's gameObject().
    auto& img = makeElement(parent, std::move(name), place).addComponent<Image>();
    img.setColor(color);
    img.setSprite(std::move(sprite));
    return img;
}

Text& makeText(GameObject& parent, std::string name, std::string text, const Place& place,
               float fontSize, TextAnchor alignment, Color color) {
    auto& t = makeElement(parent, std::move(name), place).addComponent<Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    t.setColor(color);
    return t;
}

Button& makeButton(GameObject& parent, std::string name, std::string label, const Place& place,
                   Color background, std::string sprite) {
    Image& bg = makeImage(parent, std::move(name), place, background, std::move(sprite));
    GameObject& o = bg.gameObject();
    auto& b = o.addComponent<Button>();
    // The button shares its object with the background image and uses it as target graphic.
    b.setTargetGraphic(&bg);
    GameObject& lo = makeStretched(o, "Text", 8);
    auto& t = lo.addComponent<Text>();
    t.setText(label);
    // The label follows the button's height: a button 80 units high gets a font size of 36.
    t.setFontSize(place.size.y * 0.45f);
    t.setAlignment(TextAnchor::MiddleCenter);
    t.setColor(Color::white());
    t.setWrap(false);
    return b;
}

Toggle& makeToggle(GameObject& parent, std::string name, std::string label, const Place& place,
                   bool isOn) {
    GameObject& o = makeElement(parent, std::move(name), place);
    const float box = place.size.y;
    // The box is a square as high as the element. Its pivot is the centre, so moving it right by
    // half its width puts its left edge on the element's left edge: at height 40 it is centred at
    // x 20 and covers 0 to 40.
    Image& bg = makeImage(o, "Background", {{0, 0.5f}, {box * 0.5f, 0}, {box, box}},
                          Color::rgba8(230, 230, 230));
    Image& check = makeImage(bg.gameObject(), "Checkmark",
                             {{0.5f, 0.5f}, {}, {box * 0.6f, box * 0.6f}}, kAccent);
    check.setRaycastTarget(false);
    // The label's pivot is its left edge. At height 40 it starts at x 50, which leaves a gap of 10
    // after the box, and takes the remaining width (place.size.x - 50). An element narrower than
    // 1.25 times its height would give a negative width.
    Text& t = makeText(o, "Label", std::move(label),
                       {{0, 0.5f}, {box * 1.25f, 0}, {place.size.x - box * 1.25f, box}, {0, 0.5f}},
                       box * 0.55f, TextAnchor::MiddleLeft);
    t.setRaycastTarget(true);  // the label is part of the switch
    auto& tg = o.addComponent<Toggle>();
    tg.setTargetGraphic(&bg);
    // The check mark is handed over before the initial state is set, so the toggle already knows
    // its graphic by then.
    tg.setGraphic(&check);
    tg.setIsOnWithoutNotify(isOn);
    return tg;
}

Slider& makeSlider(GameObject& parent, std::string name, const Place& place, float min, float max,
                   float value) {
    GameObject& o = makeElement(parent, std::move(name), place);
    const float h = place.size.y;
    Image& bg = makeImage(o, "Background", {}, Color::rgba8(210, 210, 210));
    auto& bgr = *bg.getComponent<RectTransform>();
    // The empty Place is only a starting point; these anchors replace it. The bar spans the full
    // width and the middle half of the height: 20 units of a slider 40 high.
    bgr.setAnchors({0, 0.25f}, {1, 0.75f});
    bgr.setSizeDelta({0, 0});
    GameObject& fillArea = makeStretched(o, "Fill Area");
    // A quarter of the height is taken off on the four sides, so the fill area has the same
    // vertical extent as the background bar.
    fillArea.getComponent<RectTransform>()->setOffsets({h * 0.25f, h * 0.25f},
                                                       {-h * 0.25f, -h * 0.25f});
    Image& fill = makeImage(fillArea, "Fill", {}, kAccent);
    fill.setRaycastTarget(false);
    auto& fr = *fill.getComponent<RectTransform>();
    // The fill starts as a strip of zero width on the left edge of its area, over the full height.
    // The slider gets this rectangle through setFillRect.
    fr.setAnchors({0, 0}, {0, 1});
    fr.setSizeDelta({0, 0});
    GameObject& handleArea = makeStretched(o, "Handle Slide Area");
    // The area is inset by half a handle at both ends. With a height of 40 the handle is 40 wide,
    // and centred on either end of the area it still stays inside the slider.
    handleArea.getComponent<RectTransform>()->setOffsets({h * 0.5f, 0}, {-h * 0.5f, 0});
    Image& handle = makeImage(handleArea, "Handle", {{0, 0.5f}, {}, {h, h}}, Color::white());
    auto& hr = *handle.getComponent<RectTransform>();
    // These anchors replace the point anchor given above: the height now comes from the area,
    // while the width stays h.
    hr.setAnchors({0, 0}, {0, 1});
    hr.setSizeDelta({h, 0});
    auto& s = o.addComponent<Slider>();
    s.setTargetGraphic(&handle);
    s.setFillRect(&fr);
    s.setHandleRect(&hr);
    // The range goes in before the value, so the value is set against the final limits.
    s.setRange(min, max);
    s.setValueWithoutNotify(value);
    return s;
}

Dropdown& makeDropdown(GameObject& parent, std::string name, std::vector<std::string> options,
                       const Place& place) {
    Image& bg = makeImage(parent, std::move(name), place, Color::white());
    GameObject& o = bg.gameObject();
    Text& caption = makeText(o, "Label", {}, {}, place.size.y * 0.45f, TextAnchor::MiddleLeft);
    caption.getComponent<RectTransform>()->stretch(0);
    // The right side leaves a strip as wide as the element is high, which is where the arrow goes.
    caption.getComponent<RectTransform>()->setOffsets({16, 4}, {-place.size.y, -4});
    // Centred half a height in from the right edge: at height 60 the arrow's square covers the
    // last 60 units, exactly the strip the caption leaves free.
    makeText(o, "Arrow", "v", {{1, 0.5f}, {-place.size.y * 0.5f, 0}, {place.size.y, place.size.y}},
             place.size.y * 0.45f);
    auto& d = o.addComponent<Dropdown>();
    d.setTargetGraphic(&bg);
    d.setCaptionText(&caption);
    // Options are set last, when the caption text is already connected.
    d.setOptions(std::move(options));
    return d;
}

InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder,
                           const Place& place) {
    Image& bg = makeImage(parent, std::move(name), place, Color::white());
    GameObject& o = bg.gameObject();
    const float font = place.size.y * 0.45f;
    Text& hint = makeText(o, "Placeholder", std::move(placeholder), {}, font,
                          TextAnchor::MiddleLeft, Color::rgba8(150, 150, 150));
    hint.getComponent<RectTransform>()->stretch(0);
    hint.getComponent<RectTransform>()->setOffsets({16, 4}, {-16, -4});
    hint.setFontStyle(Text::FontStyle::Italic);
    Text& text = makeText(o, "Text", {}, {}, font, TextAnchor::MiddleLeft);
    text.getComponent<RectTransform>()->stretch(0);
    // The same offsets as the placeholder, so typed text starts where the hint stood.
    text.getComponent<RectTransform>()->setOffsets({16, 4}, {-16, -4});
    text.setWrap(false);
    auto& f = o.addComponent<InputField>();
    f.setTargetGraphic(&bg);
    f.setTextComponent(&text);
    f.setPlaceholder(&hint);
    return f;
}

ScrollRect& makeScrollList(GameObject& parent, std::string name, const Place& place, float spacing,
                           Color background) {
    Image& bg = makeImage(parent, std::move(name), place, background);
    GameObject& o = bg.gameObject();
    GameObject& viewport = makeStretched(o, "Viewport", 0);
    // The mask is on the viewport and not on the outer object, so the background is drawn
    // unclipped while the rows are cut at the viewport's edge.
    viewport.addComponent<RectMask>();
    GameObject& content = viewport.world().createObject("Content", &viewport);
    auto& cr = content.addComponent<RectTransform>();
    // Content is as wide as the viewport and hangs from its top edge. With the pivot on that edge,
    // added height extends downwards and the first row keeps its place.
    cr.setAnchors({0, 1}, {1, 1});
    cr.setPivot({0.5f, 1});
    cr.setSizeDelta({0, 0});
    auto& layout = content.addComponent<VerticalLayout>();
    layout.setSpacing(spacing);
    layout.setPadding({spacing, spacing, spacing, spacing});
    auto& s = o.addComponent<ScrollRect>();
    s.setViewport(viewport.getComponent<RectTransform>());
    s.setContent(&cr);
    return s;
}

}  // namespace engine::ui
