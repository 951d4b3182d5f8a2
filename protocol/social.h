#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/describe.h"

// The social-network stand-in served by zoomaloo-server under routes::kSocialPrefix.

namespace protocol {

inline constexpr const char* kSocialPermissionPublicProfile = "public_profile";
inline constexpr const char* kSocialPermissionEmail = "email";
inline constexpr const char* kSocialPermissionUserFriends = "user_friends";

// A user of the stand-in. pictureUrl is the stable address of their avatar picture
// (<server>/social/<id>/picture), absolute when the server knows its public address.
struct SocialUser {
    std::string id;
    std::string name;
    std::string pictureUrl;
    template <class V>
    void describe(V& v) {
        v.req("id", id);
        v.req("name", name);
        v.req("pictureUrl", pictureUrl);
    }
};

// GET routes::kSocialTestUsers: the test users, for the game's consent dialog.
struct SocialUsersResponse {
    std::vector<SocialUser> data;
    template <class V>
    void describe(V& v) {
        v.req("data", data);
    }
};

// POST routes::kSocialLogin: called after the player accepted the game's consent dialog as
// test user `userId`. Unknown user: not_found.
struct SocialLoginRequest {
    std::string userId;
    std::vector<std::string> permissions;  // granted as asked
    template <class V>
    void describe(V& v) {
        v.req("userId", userId);
        v.opt("permissions", permissions);
    }
};

struct SocialLoginResponse {
    std::string accessToken;  // "Authorization: Bearer <accessToken>" on /social routes
    std::string userId;
    std::int64_t expiresAtMs = 0;
    std::vector<std::string> grantedPermissions;
    template <class V>
    void describe(V& v) {
        v.req("accessToken", accessToken);
        v.req("userId", userId);
        v.req("expiresAtMs", expiresAtMs);
        v.req("grantedPermissions", grantedPermissions);
    }
};

// GET routes::kSocialMe -> SocialUser. GET routes::kSocialFriends -> SocialUsersResponse: the
// friends of the token's user who have linked an account of this title.

// POST routes::kSocialScores: {"score": n}; stored with the user. Reply {}.
struct SocialPostScoreRequest {
    std::int64_t score = 0;
    template <class V>
    void describe(V& v) {
        v.req("score", score);
    }
};

// POST routes::kSocialAppRequests: an app request (invitation) to friends; `to` may be empty
// (the dialog's own choice). Stored.
struct SocialAppRequest {
    std::string message;
    std::string title;
    std::vector<std::string> to;
    template <class V>
    void describe(V& v) {
        v.req("message", message);
        v.opt("title", title);
        v.opt("to", to);
    }
};

struct SocialAppRequestResponse {
    std::string requestId;
    std::vector<std::string> to;
    template <class V>
    void describe(V& v) {
        v.req("requestId", requestId);
        v.req("to", to);
    }
};

// POST routes::kSocialShare: a shared link. Stored.
struct SocialShareRequest {
    std::string url;
    std::string title;
    std::string description;
    std::string imageUrl;
    template <class V>
    void describe(V& v) {
        v.req("url", url);
        v.opt("title", title);
        v.opt("description", description);
        v.opt("imageUrl", imageUrl);
    }
};

struct SocialShareResponse {
    std::string postId;
    template <class V>
    void describe(V& v) {
        v.req("postId", postId);
    }
};

}  // namespace protocol
