/*
 * Builds mail drafts and hands web or mail addresses to an external program run as a child
 * process. openAddress checks the address before it spawns anything, then either blocks for the
 * exit status or leaves a detached thread to collect it. A draft from mailDraftAddress goes
 * through the same check when it is opened.
 */
#include "engine/platform/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include <spdlog/spdlog.h>

extern char** environ;

namespace engine {

namespace {
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    // Only s is lowered, so prefix must already be lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes; a space becomes
// %20. Bytes listed in keep pass through unchanged.
void percentEncode(std::string& out, std::string_view text, std::string_view keep = {}) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
            keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}
}  // namespace

bool isOpenableAddress(std::string_view a) {
    for (unsigned char c : a)
        if (c < 0x20 || c == 0x7F) return false;  // control characters never belong in one
    // The length test refuses a bare scheme with nothing after it.
    if (startsWithNoCase(a, "https://")) return a.size() > 8;
    if (startsWithNoCase(a, "http://")) return a.size() > 7;
    if (startsWithNoCase(a, "mailto:")) return a.size() > 7;
    return false;
}

std::string mailDraftAddress(std::string_view to, std::string_view subject, std::string_view body) {
    std::string out = "mailto:";
    percentEncode(out, to, "@");  // the recipient stays readable
    // The first field present takes '?', a later one '&', so a body without a subject still starts
    // the query correctly.
    char sep = '?';
    if (!subject.empty()) {
        out += sep;
        out += "subject=";
        percentEncode(out, subject);
        sep = '&';
    }
    if (!body.empty()) {
        out += sep;
        out += "body=";
        percentEncode(out, body);
    }
    return out;
}

OpenResult openAddress(std::string_view address, const std::string& opener, bool wait) {
    if (!isOpenableAddress(address)) {
        spdlog::error("opener: refusing to open '{}' (only http, https and mailto)", address);
        return OpenResult::Refused;
    }
    // argv needs writable, null-terminated text, which a string_view does not promise.
    std::string arg(address);
    char* argv[] = {const_cast<char*>(opener.c_str()), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc, not errno.
    const int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        spdlog::error("opener: cannot start {}: {}", opener, std::strerror(rc));
        return OpenResult::Failed;
    }
    if (!wait) {
        // Without a waitpid the exited child would stay a zombie. Opened here means only that the
        // opener started; its exit status is dropped.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return OpenResult::Opened;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        spdlog::error("opener: {} failed for '{}'", opener, address);
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

}  // namespace engine
