#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

// Shown when no browser could be opened for the social sign-in: the consent page's address to
// open by hand in a browser of this computer (its answer comes back to the game's loopback
// port, so the sign-in completes the same way), a Copy button for the clipboard and Cancel.
class LoginAddressPopup : public engine::Behaviour<LoginAddressPopup> {
  public:
    engine::Text* addressText = nullptr;
    engine::Text* copyLabel = nullptr;
    engine::GameObject* spinner = nullptr;

    // The address shown (the whole of it, as it is copied).
    std::string address;
    // The last copy's outcome as the button shows it: "", "Copied!" or "Copy by hand".
    std::string copyResult;

    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // Shows the dialog with `pageAddress`; `onCancel` runs when the player gives up.
    void Show(const std::string& pageAddress, std::function<void()> onCancel);
    // Hides it (the sign-in ended one way or the other); nothing when hidden.
    void Hide();
    void CopyAddress();
    void Cancel();

    // The address laid out for reading: broken after "?" and "&" and into pieces of at most
    // `width` characters, so that a long address never runs off the panel.
    [[nodiscard]] static std::string readableLines(const std::string& address,
                                                   std::size_t width = 80);

  private:
    std::function<void()> onCancel_;
};

}  // namespace zoomaloo
