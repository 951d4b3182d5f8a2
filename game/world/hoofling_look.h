#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AnimatorController;
}

namespace zoomaloo {

// The Hooflings' look: one animation state machine for all eleven, read from a data asset whose
// frames name poses as "{hoofling}_run_1"; each Hoofling plays a copy with its own pictures
// ("characters/hoofling_03_run_1"). The character drives it through its parameters (Jumper).
class HooflingLooks {
  public:
    static constexpr std::string_view kToken = "{hoofling}";

    // assets/data/hoofling_animator.json
    [[nodiscard]] static std::filesystem::path defaultFile();
    // An unreadable or malformed file is logged once; every Hoofling then keeps the picture its
    // renderer was given.
    [[nodiscard]] static HooflingLooks load(const std::filesystem::path& file = defaultFile());
    [[nodiscard]] static HooflingLooks fromText(std::string text, std::string_view source);

    // The state machine with the poses of the Hoofling whose pictures start with
    // `spritePrefix` ("characters/hoofling_03"); null when the file could not be read.
    [[nodiscard]] std::shared_ptr<const engine::AnimatorController> controllerFor(
        std::string_view spritePrefix) const;
    [[nodiscard]] explicit operator bool() const { return !text_.empty(); }

  private:
    std::string text_;
    std::string source_;
};

}  // namespace zoomaloo
