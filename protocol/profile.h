#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/describe.h"

// Profile (display name, avatar) and user data (string key/value pairs per account).

namespace protocol {

// Display-name rules, checked by the server after trimming spaces at both ends.
inline constexpr int kDisplayNameMinLength = 3;  // in characters (UTF-8 code points)
inline constexpr int kDisplayNameMaxLength = 25;
inline constexpr int kAvatarUrlMaxLength = 1024;  // bytes; empty clears the avatar

// POST routes::kUpdateDisplayName: sets the account's display name for the title.
// invalid_display_name: too short or long after trimming, or characters other than letters,
// digits, '_', '-', '.' and single inner spaces. name_taken: another account of the title has
// that name (compared ignoring ASCII case); the game shows "Name already taken".
struct UpdateDisplayNameRequest {
    std::string displayName;
    template <class V>
    void describe(V& v) {
        v.req("displayName", displayName);
    }
};

struct UpdateDisplayNameResponse {
    std::string displayName;  // as stored (trimmed)
    template <class V>
    void describe(V& v) {
        v.req("displayName", displayName);
    }
};

// POST routes::kGetProfile. accountId may be left out; if given it must be the session's own.
struct GetProfileRequest {
    std::string accountId;
    template <class V>
    void describe(V& v) {
        v.opt("accountId", accountId);
    }
};

struct PlayerProfile {
    std::string accountId;
    std::string displayName;  // empty when none was set
    std::string avatarUrl;    // empty when none
    std::int64_t createdAtMs = 0;
    template <class V>
    void describe(V& v) {
        v.req("accountId", accountId);
        v.req("displayName", displayName);
        v.req("avatarUrl", avatarUrl);
        v.req("createdAtMs", createdAtMs);
    }
};

// POST routes::kUpdateAvatar: empty, or an http:// or https:// address of at most
// kAvatarUrlMaxLength bytes (invalid_request otherwise). Reply {}.
struct UpdateAvatarRequest {
    std::string avatarUrl;
    template <class V>
    void describe(V& v) {
        v.req("avatarUrl", avatarUrl);
    }
};

// User-data limits (limit_exceeded when passed).
inline constexpr int kUserDataKeyMaxLength = 64;             // bytes; [A-Za-z0-9_.-]+
inline constexpr int kUserDataValueMaxBytes = 16 * 1024;     // per value
inline constexpr int kUserDataMaxKeys = 64;                  // per account
inline constexpr int kUserDataAccountMaxBytes = 256 * 1024;  // keys + values, per account

// POST routes::kUpdateUserData: sets `data` and removes `removeKeys` for the session's account,
// atomically. Reply {}.
struct UpdateUserDataRequest {
    std::map<std::string, std::string> data;
    std::vector<std::string> removeKeys;
    template <class V>
    void describe(V& v) {
        v.opt("data", data);
        v.opt("removeKeys", removeKeys);
    }
};

// POST routes::kGetUserData: all pairs of the account (or only `keys` when given). accountId
// may be left out; if given it must be the session's own.
struct GetUserDataRequest {
    std::string accountId;
    std::vector<std::string> keys;
    template <class V>
    void describe(V& v) {
        v.opt("accountId", accountId);
        v.opt("keys", keys);
    }
};

struct GetUserDataResponse {
    std::map<std::string, std::string> data;  // empty object when the account has none
    template <class V>
    void describe(V& v) {
        v.req("data", data);
    }
};

}  // namespace protocol
