#pragma once

// Route paths and header names of the zoomaloo-server wire protocol. Every /api route is a POST
// with a JSON body (an empty body counts as {}) and answers JSON; see protocol/README.md.

namespace protocol {

inline constexpr const char* kApiVersion = "v1";

// Headers.
inline constexpr const char* kAuthorizationHeader = "Authorization";  // "Bearer <ticket>"
inline constexpr const char* kBearerPrefix = "Bearer ";
inline constexpr const char* kAdminKeyHeader = "X-Admin-Key";
inline constexpr const char* kRequestIdHeader = "X-Request-Id";

namespace routes {

// Operations (no session).
inline constexpr const char* kHealth = "/health";  // GET

// Accounts. Login is the only /api route without a session ticket.
inline constexpr const char* kLogin = "/api/v1/login";
inline constexpr const char* kLogout = "/api/v1/logout";
inline constexpr const char* kLinkIdentity = "/api/v1/account/link-identity";
inline constexpr const char* kUnlinkIdentity = "/api/v1/account/unlink-identity";
inline constexpr const char* kAccountInfo = "/api/v1/account/info";
inline constexpr const char* kLinkSocial = "/api/v1/account/link-social";
inline constexpr const char* kUnlinkSocial = "/api/v1/account/unlink-social";

// Profile.
inline constexpr const char* kUpdateDisplayName = "/api/v1/profile/display-name";
inline constexpr const char* kGetProfile = "/api/v1/profile/get";
inline constexpr const char* kUpdateAvatar = "/api/v1/profile/avatar";

// User data.
inline constexpr const char* kUpdateUserData = "/api/v1/user-data/update";
inline constexpr const char* kGetUserData = "/api/v1/user-data/get";

// Statistics and leaderboards.
inline constexpr const char* kUpdateStatistics = "/api/v1/statistics/update";
inline constexpr const char* kGetStatistics = "/api/v1/statistics/get";
inline constexpr const char* kLeaderboardGlobal = "/api/v1/leaderboard/global";
inline constexpr const char* kLeaderboardAround = "/api/v1/leaderboard/around";
inline constexpr const char* kLeaderboardFriends = "/api/v1/leaderboard/friends";
inline constexpr const char* kLeaderboardFriendsAround = "/api/v1/leaderboard/friends-around";

// Title data.
inline constexpr const char* kGetTitleData = "/api/v1/title-data/get";

// Analytics and user reports.
inline constexpr const char* kAnalyticsEvents = "/api/v1/analytics/events";
inline constexpr const char* kAnalyticsSignUpMethod = "/api/v1/analytics/sign-up-method";
inline constexpr const char* kSubmitReport = "/api/v1/reports/submit";

// Administration: need the X-Admin-Key header (the server's admin credential); a session
// ticket is neither needed nor accepted in its place. Disabled when no credential is set.
inline constexpr const char* kAdminSetTitleData = "/api/v1/admin/title-data/set";
inline constexpr const char* kAdminDeleteAccount = "/api/v1/admin/account/delete";
inline constexpr const char* kAdminListReports = "/api/v1/admin/reports/list";
inline constexpr const char* kAdminCreateSocialUser = "/api/v1/admin/social/create-user";
inline constexpr const char* kAdminAddSocialFriend = "/api/v1/admin/social/add-friend";
inline constexpr const char* kAdminListSocialUsers = "/api/v1/admin/social/list-users";

// Social-network stand-in (served only when the server runs with --social-stand-in). Graph
// paths are kSocialPrefix + the graph path ("/me/friends"). Authenticated with
// "Authorization: Bearer <social access token>" (not the session ticket); tokens come from the
// OAuth 2.0 authorization-code flow with PKCE (S256) below, for native apps on a loopback
// redirect address (protocol/README.md).
inline constexpr const char* kSocialPrefix = "/social";
inline constexpr const char* kSocialAuthorize = "/social/oauth/authorize";  // GET page, POST form
inline constexpr const char* kSocialToken = "/social/oauth/token";          // POST form -> JSON
inline constexpr const char* kSocialMe = "/social/me";                      // GET
inline constexpr const char* kSocialFriends = "/social/me/friends";         // GET: friends who play
inline constexpr const char* kSocialScores = "/social/me/scores";           // POST
inline constexpr const char* kSocialAppRequests = "/social/apprequests";    // POST
inline constexpr const char* kSocialShare = "/social/share";                // POST
// GET /social/<userId>/picture[?type=square&width=512&height=512] -> image/svg+xml
inline constexpr const char* kSocialPictureSuffix = "/picture";

}  // namespace routes
}  // namespace protocol
