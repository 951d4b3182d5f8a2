#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace services {

// The social login kept between starts: the file "social-login" in the data folder, mode 0600
// (the token is a credential: readable by this user only, never logged).
struct RememberedLogin {
    std::string accessToken;
    std::string userId;
    std::int64_t expiresAtMs = 0;  // Unix ms; 0: unknown
};

inline constexpr const char* kRememberedLoginFile = "social-login";

// Nothing when there is none, it is unreadable (kept beside as "social-login.unreadable") or
// it has expired by `nowMs`.
[[nodiscard]] std::optional<RememberedLogin> loadRememberedLogin(
    const std::filesystem::path& dataDir, std::int64_t nowMs);
// Written through a 0600 temporary file and a rename; false when it could not be written.
bool saveRememberedLogin(const std::filesystem::path& dataDir, const RememberedLogin& login);
void forgetRememberedLogin(const std::filesystem::path& dataDir);

}  // namespace services
