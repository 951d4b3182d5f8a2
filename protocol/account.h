#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/describe.h"

// Accounts: login, identity links, account info, social link. See protocol/README.md.

namespace protocol {

// The kinds of login identity an account can have linked. Wire strings: "device" (this
// platform's device id), "alt_device" (the other mobile platform's device id), "custom".
enum class IdentityKind { Device, AltDevice, Custom };

[[nodiscard]] const char* toString(IdentityKind kind) noexcept;
[[nodiscard]] std::optional<IdentityKind> identityKindFromString(std::string_view text) noexcept;
void to_json(Json& j, const IdentityKind& v);
void from_json(const Json& j, IdentityKind& v);

// POST routes::kLogin (no ticket). Logs in with an identity of `titleId`; with createAccount a
// missing account is created (newlyCreated tells). Without it, an unknown identity is
// account_not_found. A wrong title id is title_mismatch.
struct LoginRequest {
    std::string titleId;
    IdentityKind identityKind = IdentityKind::Device;
    std::string identityId;  // the device id; 1..128 printable ASCII characters
    bool createAccount = false;
    template <class V>
    void describe(V& v) {
        v.req("titleId", titleId);
        v.opt("identityKind", identityKind);
        v.req("identityId", identityId);
        v.opt("createAccount", createAccount);
    }
};

struct LoginResponse {
    std::string accountId;
    std::string sessionTicket;  // send as "Authorization: Bearer <sessionTicket>"
    bool newlyCreated = false;
    std::int64_t ticketExpiresAtMs = 0;  // Unix time in milliseconds
    template <class V>
    void describe(V& v) {
        v.req("accountId", accountId);
        v.req("sessionTicket", sessionTicket);
        v.req("newlyCreated", newlyCreated);
        v.req("ticketExpiresAtMs", ticketExpiresAtMs);
    }
};

// Any route whose reply carries nothing: {}.
struct EmptyResponse {
    template <class V>
    void describe(V&) {}
};
// Any request that takes nothing: {} (an empty body is accepted too).
struct EmptyRequest {
    template <class V>
    void describe(V&) {}
};

// POST routes::kLogout: ends the current session (the ticket stops working). Reply {}.
using LogoutRequest = EmptyRequest;

// POST routes::kLinkIdentity: links an identity to the session's account. If it belongs to
// another account: identity_linked_elsewhere, unless forceLink moves it here. Linking an identity
// already linked here succeeds. Reply {}.
struct LinkIdentityRequest {
    IdentityKind identityKind = IdentityKind::Device;
    std::string identityId;
    bool forceLink = false;
    template <class V>
    void describe(V& v) {
        v.opt("identityKind", identityKind);
        v.req("identityId", identityId);
        v.opt("forceLink", forceLink);
    }
};

// POST routes::kUnlinkIdentity: unlinks an identity of the session's account. With identityId
// empty: for "device" the device of the current login (or, after a login of another kind, the
// account's only device), for the other kinds the one linked. not_linked when there is none.
// Reply {}.
struct UnlinkIdentityRequest {
    IdentityKind identityKind = IdentityKind::Device;
    std::string identityId;
    template <class V>
    void describe(V& v) {
        v.opt("identityKind", identityKind);
        v.opt("identityId", identityId);
    }
};

// POST routes::kAccountInfo. accountId may be left out; if given it must be the session's own
// (forbidden otherwise).
struct AccountInfoRequest {
    std::string accountId;
    template <class V>
    void describe(V& v) {
        v.opt("accountId", accountId);
    }
};

struct LinkedIdentity {
    IdentityKind kind = IdentityKind::Device;
    std::string id;
    template <class V>
    void describe(V& v) {
        v.req("kind", kind);
        v.req("id", id);
    }
};

struct SocialInfo {
    std::string userId;  // the social network's user id
    std::string name;
    template <class V>
    void describe(V& v) {
        v.req("userId", userId);
        v.req("name", name);
    }
};

struct AccountInfoResponse {
    std::string accountId;
    std::string titleId;
    std::int64_t createdAtMs = 0;
    std::string displayName;  // empty when none was set
    std::string avatarUrl;    // empty when none
    std::vector<LinkedIdentity> identities;
    std::optional<SocialInfo> social;  // missing when no social account is linked
    template <class V>
    void describe(V& v) {
        v.req("accountId", accountId);
        v.req("titleId", titleId);
        v.req("createdAtMs", createdAtMs);
        v.req("displayName", displayName);
        v.req("avatarUrl", avatarUrl);
        v.req("identities", identities);
        v.opt("social", social);
    }
};

// POST routes::kLinkSocial: links the social account whose access token (from the social
// stand-in's /social/login) is given. The token is verified by the server.
// invalid_social_token when unknown or expired; social_linked_elsewhere when that social user
// is linked to another account of the title, unless forceLink moves it here.
struct LinkSocialRequest {
    std::string accessToken;
    bool forceLink = false;
    template <class V>
    void describe(V& v) {
        v.req("accessToken", accessToken);
        v.opt("forceLink", forceLink);
    }
};

struct LinkSocialResponse {
    std::string socialUserId;
    std::string socialName;
    template <class V>
    void describe(V& v) {
        v.req("socialUserId", socialUserId);
        v.req("socialName", socialName);
    }
};

// POST routes::kUnlinkSocial: not_linked when no social account is linked. Reply {}.
using UnlinkSocialRequest = EmptyRequest;

}  // namespace protocol
