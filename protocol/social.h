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

// The test users (admin listing, routes::kAdminListSocialUsers).
struct SocialUsersResponse {
    std::vector<SocialUser> data;
    template <class V>
    void describe(V& v) {
        v.req("data", data);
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
