/*
 * Keeps one login between runs as a small JSON file. Loading checks the shape and then the expiry;
 * a damaged file is moved aside and an expired one deleted, so the next start does not meet them
 * again. Saving fills a temporary file first and lets it replace the old one only when complete.
 * An empty folder path turns all of this off.
 */
#include "services/social/remembered_login.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace services {

std::optional<RememberedLogin> loadRememberedLogin(const std::filesystem::path& dataDir,
                                                   std::int64_t nowMs) {
    if (dataDir.empty()) return std::nullopt;
    const auto path = dataDir / kRememberedLoginFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    RememberedLogin login;
    // contains() comes before each lookup because operator[] on a const json needs the key to
    // exist. An empty or cut-off file parses to a discarded value and fails is_object().
    const bool ok = j.is_object() && j.contains("accessToken") && j["accessToken"].is_string() &&
                    j.contains("userId") && j["userId"].is_string() && j.contains("expiresAtMs") &&
                    j["expiresAtMs"].is_number_integer();
    if (ok) {
        login.accessToken = j["accessToken"].get<std::string>();
        login.userId = j["userId"].get<std::string>();
        login.expiresAtMs = j["expiresAtMs"].get<std::int64_t>();
    }
    if (!ok || login.accessToken.empty() || login.userId.empty()) {
        spdlog::error(
            "social: the remembered login in {} is unreadable; kept beside it, the "
            "player logs in again",
            path.string());
        std::filesystem::rename(path, dataDir / "social-login.unreadable", ec);
        return std::nullopt;
    }
    // 0 means the expiry is unknown, so the login is kept; a time equal to nowMs already counts as
    // expired.
    if (login.expiresAtMs != 0 && login.expiresAtMs <= nowMs) {
        forgetRememberedLogin(dataDir);
        return std::nullopt;
    }
    return login;
}

bool saveRememberedLogin(const std::filesystem::path& dataDir, const RememberedLogin& login) {
    if (dataDir.empty()) return false;
    const nlohmann::json j{{"accessToken", login.accessToken},
                           {"userId", login.userId},
                           {"expiresAtMs", login.expiresAtMs}};
    const std::string text = j.dump();
    const auto path = dataDir / kRememberedLoginFile;
    const auto tmp = dataDir / "social-login.tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);  // an older file of a looser mode is tightened too
    // A short write counts as a failure. The sync comes before the rename, as a crash could
    // otherwise leave the final name on incomplete data.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!synced) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

void forgetRememberedLogin(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;
    // The error is dropped: forgetting a login that was never saved is no failure.
    std::error_code ec;
    std::filesystem::remove(dataDir / kRememberedLoginFile, ec);
}

}  // namespace services
