/*
 * Turns the arguments of each backend call into a protocol request, sends it through one shared
 * HttpCaller and narrows the reply to the value the game wants. The public methods differ in
 * route, request fields and converter; call() does the common part: writing the body, checking for
 * a session and attaching the ticket. Login is the one call sent without a session, and its
 * converter stores the ticket that later calls carry. Title id and ticket are shared between the
 * calling thread and the workers, so both are guarded by mutex_.
 */
#include "services/backend/http_backend_service.h"

#include <utility>

#include "services/backend/base64.h"

namespace services {
namespace {

namespace routes = protocol::routes;

// `what` is the call's log label: "get user data" gives "get user data: not logged in to the
// backend". The server code and HTTP status keep their defaults, as no reply exists.
BackendError notLoggedIn(const char* what) {
    BackendError error;
    error.kind = BackendErrorKind::NotLoggedIn;
    error.message = std::string(what) + ": not logged in to the backend";
    return error;
}

// Reply records to the values the game wants.
constexpr auto kDone = [](protocol::EmptyResponse&&) { return Done{}; };
// For replies handed on whole. The return type is deduced as a value, not a reference, so the
// record is moved out and nothing points into the parsed reply afterwards.
constexpr auto kSame = [](auto&& reply) { return std::move(reply); };
constexpr auto kEntries = [](protocol::LeaderboardResponse&& reply) {
    return std::move(reply.entries);
};

}  // namespace

// The ticket starts empty, so calls that need a session fail until a login reply has been
// converted. caller_ is built after the mutex and the strings, so these exist before a job can use
// them.
HttpBackendService::HttpBackendService(HttpBackendConfig config, engine::MainThreadQueue& queue)
    : titleId_(std::move(config.titleId)), caller_(config.endpoint, queue, "backend") {}

// The pool, the last member, is destroyed first: its workers are joined before the state
// their jobs touch goes away.
HttpBackendService::~HttpBackendService() = default;

bool HttpBackendService::titleIdConfigured() const {
    std::lock_guard lock(mutex_);
    return !titleId_.empty();
}

void HttpBackendService::setTitleId(std::string titleId) {
    std::lock_guard lock(mutex_);
    titleId_ = std::move(titleId);
}

// Goes by the stored ticket alone. Neither its expiry time nor a refusal by the server resets it,
// so this can still be true when the session is no longer accepted.
bool HttpBackendService::loggedIn() const {
    return !sessionTicket().empty();
}

// Returns a copy, so the caller can go on using it without the lock while a login on a worker
// replaces ticket_.
std::string HttpBackendService::sessionTicket() const {
    std::lock_guard lock(mutex_);
    return ticket_;
}

// Reply is the record parsed from the response, Value is what the callback receives, and `convert`
// must make the one from the other. The body is written before this returns, so `request` may be a
// local or a temporary of the calling method. `convert` runs on a worker: whatever it touches in
// this object needs mutex_.
template <class Reply, class Value, class Request, class Convert>
void HttpBackendService::call(const char* route, const char* what, const Request& request,
                              bool needsSession, BackendCallback<Value> done, Convert convert) {
    HttpRequest http;
    http.path = route;
    http.body = protocol::toBody(request);
    if (needsSession) {
        // One copy serves both the check and the header, so a login that finishes in between
        // cannot make the two disagree.
        std::string ticket = sessionTicket();
        if (ticket.empty()) {
            // Goes through caller_ instead of invoking `done` here, so the callback arrives later
            // on the main thread, just as for a call that was sent.
            caller_.deliver<Value>(std::move(done), notLoggedIn(what));
            return;
        }
        http.headers.emplace_back(protocol::kAuthorizationHeader,
                                  protocol::kBearerPrefix + std::move(ticket));
    }
    // The labels passed as `what` are string literals, so the pointer stays valid however long the
    // job waits.
    caller_.send<Reply, Value>(std::move(http), what, std::move(done), std::move(convert));
}

// May be called again during a session: the new ticket replaces the old one, while requests
// already built keep the ticket they carry. If two logins overlap, the reply converted last
// decides the session.
void HttpBackendService::loginWithDevice(std::string deviceId, bool createAccount,
                                         BackendCallback<LoginResult> done) {
    protocol::LoginRequest request;
    {
        // Held only for the copy. A setTitleId() after this point affects later logins, not this
        // one; an empty id is sent as it is.
        std::lock_guard lock(mutex_);
        request.titleId = titleId_;
    }
    request.identityKind = protocol::IdentityKind::Device;
    request.identityId = std::move(deviceId);
    request.createAccount = createAccount;
    // The ticket is stored on the worker, before the callback is queued, so that any call the
    // callback makes already carries it.
    call<protocol::LoginResponse, LoginResult>(
        routes::kLogin, "login", request, false, std::move(done),
        [this](protocol::LoginResponse&& reply) {
            {
                // Pairs with the lock in sessionTicket(), which may run on the main thread at the
                // same moment.
                std::lock_guard lock(mutex_);
                ticket_ = std::move(reply.sessionTicket);
            }
            // The ticket is left out of the result on purpose of keeping it inside the client; the
            // game learns only the account, whether it is new, and when to log in again.
            return LoginResult{std::move(reply.accountId), reply.newlyCreated,
                               reply.ticketExpiresAtMs};
        });
}

// The request names the device but no account: the ticket in the header is what ties it to the
// logged-in one.
void HttpBackendService::linkDevice(std::string deviceId, bool forceLink, DoneCallback done) {
    protocol::LinkIdentityRequest request;
    request.identityKind = protocol::IdentityKind::Device;
    request.identityId = std::move(deviceId);
    request.forceLink = forceLink;
    call<protocol::EmptyResponse, Done>(routes::kLinkIdentity, "link device", request, true,
                                        std::move(done), kDone);
}

// Shared by the three unlink calls, which choose the identity kind, the id and the log label. An
// empty id is sent as empty; it is not filled in or refused here.
void HttpBackendService::unlinkIdentity(protocol::IdentityKind kind, std::string id,
                                        const char* what, DoneCallback done) {
    protocol::UnlinkIdentityRequest request;
    request.identityKind = kind;
    request.identityId = std::move(id);
    call<protocol::EmptyResponse, Done>(routes::kUnlinkIdentity, what, request, true,
                                        std::move(done), kDone);
}

void HttpBackendService::unlinkDevice(std::string deviceId, DoneCallback done) {
    unlinkIdentity(protocol::IdentityKind::Device, std::move(deviceId), "unlink device",
                   std::move(done));
}

void HttpBackendService::unlinkCustomId(DoneCallback done) {
    unlinkIdentity(protocol::IdentityKind::Custom, {}, "unlink custom id", std::move(done));
}

void HttpBackendService::unlinkAltDevice(DoneCallback done) {
    unlinkIdentity(protocol::IdentityKind::AltDevice, {}, "unlink other device", std::move(done));
}

void HttpBackendService::getAccountInfo(BackendCallback<protocol::AccountInfoResponse> done) {
    call<protocol::AccountInfoResponse, protocol::AccountInfoResponse>(
        routes::kAccountInfo, "account info", protocol::AccountInfoRequest{}, true, std::move(done),
        kSame);
}

// The access token travels in the request body, while the Authorization header carries the session
// ticket. This object keeps no copy of the token.
void HttpBackendService::linkSocial(std::string accessToken, bool forceLink,
                                    BackendCallback<protocol::LinkSocialResponse> done) {
    protocol::LinkSocialRequest request;
    request.accessToken = std::move(accessToken);
    request.forceLink = forceLink;
    call<protocol::LinkSocialResponse, protocol::LinkSocialResponse>(
        routes::kLinkSocial, "link social account", request, true, std::move(done), kSame);
}

void HttpBackendService::unlinkSocial(DoneCallback done) {
    call<protocol::EmptyResponse, Done>(routes::kUnlinkSocial, "unlink social account",
                                        protocol::UnlinkSocialRequest{}, true, std::move(done),
                                        kDone);
}

// The callback receives the name from the server's reply, not the argument, so the game should
// show that one.
void HttpBackendService::updateDisplayName(std::string displayName,
                                           BackendCallback<std::string> done) {
    protocol::UpdateDisplayNameRequest request;
    request.displayName = std::move(displayName);
    call<protocol::UpdateDisplayNameResponse, std::string>(
        routes::kUpdateDisplayName, "update display name", request, true, std::move(done),
        [](protocol::UpdateDisplayNameResponse&& reply) { return std::move(reply.displayName); });
}

void HttpBackendService::getPlayerProfile(BackendCallback<protocol::PlayerProfile> done) {
    call<protocol::PlayerProfile, protocol::PlayerProfile>(routes::kGetProfile, "player profile",
                                                           protocol::GetProfileRequest{}, true,
                                                           std::move(done), kSame);
}

void HttpBackendService::updateAvatarUrl(std::string url, DoneCallback done) {
    protocol::UpdateAvatarRequest request;
    request.avatarUrl = std::move(url);
    call<protocol::EmptyResponse, Done>(routes::kUpdateAvatar, "update avatar", request, true,
                                        std::move(done), kDone);
}

// Changes and removals go out in one request. A key present in both `data` and `removeKeys` is not
// sorted out here, so callers should keep the two apart.
void HttpBackendService::updateUserData(StringMap data, std::vector<std::string> removeKeys,
                                        DoneCallback done) {
    protocol::UpdateUserDataRequest request;
    request.data = std::move(data);
    request.removeKeys = std::move(removeKeys);
    call<protocol::EmptyResponse, Done>(routes::kUpdateUserData, "update user data", request, true,
                                        std::move(done), kDone);
}

// The result is a map ordered by key, so the order of `keys` is lost.
void HttpBackendService::getUserData(std::vector<std::string> keys,
                                     BackendCallback<StringMap> done) {
    protocol::GetUserDataRequest request;
    request.keys = std::move(keys);
    call<protocol::GetUserDataResponse, StringMap>(
        routes::kGetUserData, "get user data", request, true, std::move(done),
        [](protocol::GetUserDataResponse&& reply) { return std::move(reply.data); });
}

// The callback gets the server's values, which may differ from those sent: submitting 50 where 80
// is stored gives back 80.
void HttpBackendService::updateStatistics(
    std::vector<protocol::StatisticValue> statistics,
    BackendCallback<std::vector<protocol::StatisticValue>> done) {
    protocol::UpdateStatisticsRequest request;
    request.statistics = std::move(statistics);
    call<protocol::StatisticsResponse, std::vector<protocol::StatisticValue>>(
        routes::kUpdateStatistics, "update statistics", request, true, std::move(done),
        [](protocol::StatisticsResponse&& reply) { return std::move(reply.statistics); });
}

// Common path of the four rankings; route and label select which one is asked for. The position
// and the limit are passed on unchecked, so a bad range is for the server to answer.
void HttpBackendService::leaderboard(const char* route, const char* what, std::string statistic,
                                     int startPosition, int maxResults, LeaderboardCallback done) {
    protocol::LeaderboardRequest request;
    request.statisticName = std::move(statistic);
    request.startPosition = startPosition;
    request.maxResults = maxResults;
    call<protocol::LeaderboardResponse, std::vector<protocol::LeaderboardEntry>>(
        route, what, request, true, std::move(done), kEntries);
}

void HttpBackendService::getLeaderboard(std::string statistic, int startPosition, int maxResults,
                                        LeaderboardCallback done) {
    leaderboard(routes::kLeaderboardGlobal, "leaderboard", std::move(statistic), startPosition,
                maxResults, std::move(done));
}

void HttpBackendService::getLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                                    LeaderboardCallback done) {
    // The caller gives no start position for this ranking; 0 merely fills the field of the shared
    // request.
    leaderboard(routes::kLeaderboardAround, "leaderboard around player", std::move(statistic), 0,
                maxResults, std::move(done));
}

void HttpBackendService::getFriendsLeaderboard(std::string statistic, int startPosition,
                                               int maxResults, LeaderboardCallback done) {
    leaderboard(routes::kLeaderboardFriends, "friends leaderboard", std::move(statistic),
                startPosition, maxResults, std::move(done));
}

void HttpBackendService::getFriendsLeaderboardAroundPlayer(std::string statistic, int maxResults,
                                                           LeaderboardCallback done) {
    leaderboard(routes::kLeaderboardFriendsAround, "friends leaderboard around player",
                std::move(statistic), 0, maxResults, std::move(done));
}

// Needs a session, so it cannot be used before login. The title is not named in the request: only
// login sends the title id, and changing it afterwards does not affect this call.
void HttpBackendService::getTitleData(std::vector<std::string> keys,
                                      BackendCallback<StringMap> done) {
    protocol::GetTitleDataRequest request;
    request.keys = std::move(keys);
    call<protocol::TitleDataResponse, StringMap>(
        routes::kGetTitleData, "title data", request, true, std::move(done),
        [](protocol::TitleDataResponse&& reply) { return std::move(reply.data); });
}

// The client keeps no events once the call is over, so a caller that wants to send a failed batch
// again must hold its own copy.
void HttpBackendService::sendAnalyticsEvents(std::vector<protocol::AnalyticsEvent> events,
                                             BackendCallback<int> done) {
    protocol::AnalyticsBatchRequest request;
    request.events = std::move(events);
    call<protocol::AnalyticsBatchResponse, int>(
        routes::kAnalyticsEvents, "analytics events", request, true, std::move(done),
        [](protocol::AnalyticsBatchResponse&& reply) { return static_cast<int>(reply.accepted); });
}

void HttpBackendService::setSignUpMethod(std::string method, DoneCallback done) {
    protocol::SignUpMethodRequest request;
    request.method = std::move(method);
    call<protocol::EmptyResponse, Done>(routes::kAnalyticsSignUpMethod, "sign-up method", request,
                                        true, std::move(done),
                                        [](protocol::EmptyResponse&&) { return Done{}; });
}

// Takes the report by value, so its strings and lists can be moved into the wire record without
// touching a copy the caller kept. Fields, dimensions and attachments keep their order.
void HttpBackendService::submitUserReport(UserReport report, BackendCallback<std::string> done) {
    protocol::SubmitReportRequest request;
    request.email = std::move(report.email);
    request.fields = std::move(report.fields);
    request.dimensions = std::move(report.dimensions);
    for (auto& attachment : report.attachments) {
        protocol::ReportAttachment wire;
        wire.name = std::move(attachment.name);
        wire.fileName = std::move(attachment.fileName);
        wire.contentType = std::move(attachment.contentType);
        // Base64 makes 4 characters of every 3 bytes, so 300,000 bytes become 400,000. This runs
        // on the calling thread before anything is queued, and the raw bytes stay in memory until
        // the method returns, so large pictures cost the caller both time and space.
        wire.dataBase64 = base64Encode(attachment.bytes);
        request.attachments.push_back(std::move(wire));
    }
    call<protocol::SubmitReportResponse, std::string>(
        routes::kSubmitReport, "user report", request, true, std::move(done),
        [](protocol::SubmitReportResponse&& reply) { return std::move(reply.reportId); });
}

}  // namespace services
