#pragma once

#include <filesystem>
#include <string>

namespace app {

// The device identifier the game logs in with: 128 random bits as 32 lower-case hex digits, made
// once per data folder and kept in the file "device-id" there (mode 0600). A missing or
// malformed file gets a new identifier (the bad one is kept beside it as "device-id.unreadable");
// when the folder cannot be written the identifier still works for this run and is logged.
[[nodiscard]] std::string loadOrMakeDeviceId(const std::filesystem::path& dataDir);

// True for 32 lower-case hex digits.
[[nodiscard]] bool isDeviceId(const std::string& text);

}  // namespace app
