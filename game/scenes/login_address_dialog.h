#pragma once

namespace engine {
class World;
}

namespace zoomaloo {
class LoginAddressPopup;
}

namespace zoomaloo::scene {

// The sign-in address dialog on a canvas of its own above the menu's screens: shown when no
// browser could be opened for the social login (the address, Copy, Cancel, a waiting spinner).
LoginAddressPopup& buildLoginAddressDialog(engine::World& world);

}  // namespace zoomaloo::scene
