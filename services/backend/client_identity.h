#pragma once

#include <string>

namespace services {

// Who is calling: what the game tells the backend about this installation. Provided to the
// world by the application next to the backend client.
struct ClientIdentity {
    std::string deviceId;     // made once per data folder (random, 128 bit)
    std::string version;      // the game's version string, e.g. "0.1.0"
    std::string deviceModel;  // the device model name
    std::string titleId;      // the backend title the game logs in to
};

}  // namespace services
