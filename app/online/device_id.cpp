/*
 * Keeps one random identifier per data folder. Loading returns the stored text if it passes
 * isDeviceId; otherwise a fresh one is drawn, written by way of a temporary file and returned even
 * if the write failed.
 */
#include "app/online/device_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>

#include <spdlog/spdlog.h>

namespace app {

namespace {

constexpr const char* kFileName = "device-id";

std::string randomId() {
    // std::random_device reads the kernel's random source on Linux: not guessable from the clock.
    std::random_device device;
    std::array<std::uint32_t, 4> words{device(), device(), device(), device()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Takes each word from its top four bits down, so leading zeros are kept: 0x1f becomes
    // "0000001f". Four words of eight digits give the 32 that isDeviceId demands.
    for (std::uint32_t w : words)
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(w >> shift) & 0xF];
    return out;
}

// Writes through a temporary file and a rename, so a crash never leaves half an identifier.
bool writeId(const std::filesystem::path& path, const std::string& id) {
    // In the same folder as the target, because a rename cannot cross file systems.
    const std::filesystem::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string line = id + "\n";
    // A short write counts as a failure, so a cut-off identifier is not renamed into place.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an empty file.
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

bool isDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string loadOrMakeDeviceId(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / kFileName;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string id = text.str();
        // writeId ends the line with a newline, which would make the text 33 characters long and
        // fail the length test.
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
            id.pop_back();
        if (isDeviceId(id)) return id;
        spdlog::error(
            "app: the device identifier in {} is malformed; kept as {}.unreadable, "
            "a new one is made (the backend sees a new device)",
            path.string(), kFileName);
        // Moved away before the new identifier is written, since writeId's rename would replace
        // the malformed file.
        std::filesystem::rename(path, dataDir / (std::string(kFileName) + ".unreadable"), ec);
    }
    std::string id = randomId();
    if (!writeId(path, id))
        spdlog::error("app: cannot store the device identifier in {}; it lasts for this run only",
                      path.string());
    return id;
}

}  // namespace app
