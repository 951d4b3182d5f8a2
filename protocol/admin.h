#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/analytics.h"
#include "protocol/describe.h"

// Administration routes (header X-Admin-Key). The same operations exist as server commands
// (`zoomaloo-server admin ...`, see server/README.md).

namespace protocol {

// POST routes::kAdminDeleteAccount: deletes the account and everything it owns (identities,
// sessions, social link, user data, statistics; its reports and events lose the account id).
// not_found when there is no such account. Reply {}.
struct DeleteAccountRequest {
    std::string accountId;
    template <class V>
    void describe(V& v) {
        v.req("accountId", accountId);
    }
};

// POST routes::kAdminListReports: newest first.
struct ListReportsRequest {
    std::int64_t sinceMs = 0;  // only reports created at or after
    std::int32_t limit = 100;  // 1..1000
    bool includeAttachmentData = false;
    template <class V>
    void describe(V& v) {
        v.opt("sinceMs", sinceMs);
        v.opt("limit", limit);
        v.opt("includeAttachmentData", includeAttachmentData);
    }
};

struct StoredAttachment {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::int32_t sizeBytes = 0;
    std::string dataBase64;  // only with includeAttachmentData
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.req("fileName", fileName);
        v.req("contentType", contentType);
        v.req("sizeBytes", sizeBytes);
        v.opt("dataBase64", dataBase64);
    }
};

struct StoredReport {
    std::string reportId;
    std::string accountId;  // empty once the account was deleted
    std::int64_t createdAtMs = 0;
    std::string email;
    std::vector<NamedValue> fields;
    std::vector<NamedValue> dimensions;
    std::vector<StoredAttachment> attachments;
    template <class V>
    void describe(V& v) {
        v.req("reportId", reportId);
        v.req("accountId", accountId);
        v.req("createdAtMs", createdAtMs);
        v.req("email", email);
        v.req("fields", fields);
        v.req("dimensions", dimensions);
        v.req("attachments", attachments);
    }
};

struct ListReportsResponse {
    std::vector<StoredReport> reports;
    template <class V>
    void describe(V& v) {
        v.req("reports", reports);
    }
};

// POST routes::kAdminCreateSocialUser: a test user of the social stand-in, who signs in on its
// consent page with this password (8..128 bytes; stored as a salted hash).
struct CreateSocialUserRequest {
    std::string name;  // 1..64 bytes
    std::string password;
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.req("password", password);
    }
};

// POST routes::kAdminListSocialUsers ({}) -> SocialUsersResponse: the stand-in's test users.

// POST routes::kAdminAddSocialFriend: makes two test users friends (both ways). Reply {}.
struct AddSocialFriendRequest {
    std::string userId;
    std::string friendUserId;
    template <class V>
    void describe(V& v) {
        v.req("userId", userId);
        v.req("friendUserId", friendUserId);
    }
};

}  // namespace protocol
