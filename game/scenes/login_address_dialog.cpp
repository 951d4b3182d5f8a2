/*
 * Builds the sign-in dialog on its own canvas and connects it to the popup component that runs it.
 * The component sits on the dialog's root and gets the address text, the spinner and the label of
 * the copy button, while Copy and Cancel call straight back into it. The address starts empty and
 * has to be filled in before the dialog is of use.
 */
#include "game/scenes/login_address_dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/online/login_address_popup.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shell_screens.h"

namespace zoomaloo::scene {

namespace {
constexpr engine::Color kAddressInk = engine::Color::rgba8(36, 70, 150);
}

// Each call makes a new canvas and dialog; the returned component is the caller's handle to them.
LoginAddressPopup& buildLoginAddressDialog(engine::World& world) {
    // Above the shop and portal screens (75, 76), under the run's GUI and the toasts (90, 95).
    engine::GameObject& canvas = engine::ui::makeCanvas(world, "SignInCanvas", 80);
    engine::GameObject& panel = makeDialog(canvas, "LoginAddressPopup", {1320, 780}, "Sign In");
    engine::GameObject& root = *panel.parent();
    auto& popup = root.addComponent<LoginAddressPopup>();

    engine::Image& icon =
        engine::ui::makeImage(panel, "Icon", {{0.5f, 1}, {-500, -175}, {110, 110}},
                              engine::Color::white(), "ui/icon_info");
    icon.setPreserveAspect(true);
    makePanelText(panel, "Message",
                  "No browser could be opened on this computer.\nOpen this address in a browser "
                  "here to sign in:",
                  {40, 200}, {1040, 130}, 38);

    engine::Image& field =
        engine::ui::makeImage(panel, "AddressField", {{0.5f, 0.5f}, {0, 5}, {1220, 250}},
                              engine::Color::white(), "ui/card");
    // The text is 60 narrower than its 1220 wide card, which leaves 30 on each side, and its small
    // size makes room for a long address.
    engine::Text& address =
        makePanelText(field.gameObject(), "Address", "", {0, 0}, {1160, 220}, 25);
    address.setColor(kAddressInk);
    popup.addressText = &address;

    engine::Image& spinner =
        engine::ui::makeImage(panel, "Spinner", {{0.5f, 0.5f}, {-250, -160}, {56, 56}},
                              engine::Color::white(), "ui/spinner");
    spinner.setPreserveAspect(true);
    // The popup gets the spinner's whole object, not just its image, so it can switch it on and
    // off.
    popup.spinner = &spinner.gameObject();
    makePanelText(panel, "Waiting", "Waiting for the sign-in...", {40, -160}, {520, 60}, 32);

    engine::Button& copy = kit::makeLabelButton(panel, "CopyButton", "Copy", "ui/button_bg_blue",
                                                {{0.5f, 0}, {-200, 95}, {340, 110}},
                                                [&popup] { popup.CopyAddress(); });
    // makeLabelButton returns the button and not its text, so the label is searched for among the
    // button's children.
    popup.copyLabel = copy.gameObject().getComponentInChildren<engine::Text>(true);
    kit::makeLabelButton(panel, "CancelButton", "Cancel", "ui/button_bg_grey",
                         {{0.5f, 0}, {200, 95}, {340, 110}}, [&popup] { popup.Cancel(); });
    return popup;
}

}  // namespace zoomaloo::scene
