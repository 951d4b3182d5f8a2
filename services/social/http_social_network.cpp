/*
 * Carries the social calls over HTTP and keeps the session they share. A login runs on its own
 * thread: it waits in loopback_ for the browser's answer, stores the token under mutex_, writes it
 * to the data folder and then queues the caller's callback. Requests that need a login pass
 * through call(), which copies the token out of the session into the authorization header before
 * caller_ sends them; picture downloads go without one. mutex_ guards the session, the consent
 * page's address and the open-by-hand handler, while loginOpen_ keeps logins to one at a time.
 */
#include "services/social/http_social_network.h"

#include <fmt/format.h>

#include <utility>

#include <spdlog/spdlog.h>

#include "services/backend/reply_reader.h"
#include "services/social/remembered_login.h"

namespace services {
namespace {

namespace routes = protocol::routes;

constexpr const char* kPictureQuery = "?type=square&width=512&height=512";

// Wall-clock time rather than a steady clock, because the value is compared with an expiry written
// to disk by an earlier run.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HttpRequest get(std::string path) {
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.path = std::move(path);
    return request;
}

template <class Body>
HttpRequest post(const char* path, const Body& body) {
    HttpRequest request;
    request.path = path;
    request.body = protocol::toBody(body);
    return request;
}

}  // namespace

// Members are built in the order the header declares them, so config_ is ready when endpoint_
// binds to it and caller_ reads it. The initialisers use config_, since the parameter has been
// moved from by then.
HttpSocialNetwork::HttpSocialNetwork(Config config, engine::MainThreadQueue& queue)
    : config_(std::move(config)), queue_(queue), caller_(config_.endpoint, queue, "social") {
    // An expired or unreadable file gives nothing, and the object then starts logged out. No lock
    // is taken because no other thread uses session_ yet.
    if (auto remembered = loadRememberedLogin(config_.dataDir, nowMs()))
        session_ = Session{remembered->accessToken, remembered->userId};
}

// The login thread is ended and joined first; then the pool, the last member, is destroyed:
// its workers are joined before the state their jobs touch goes away.
HttpSocialNetwork::~HttpSocialNetwork() {
    // Wakes a login still waiting for the browser, which could otherwise hold up the join for as
    // long as loginTimeout.
    loopback_.cancel();
    if (loginThread_.joinable()) loginThread_.join();
}

bool HttpSocialNetwork::loggedIn() const {
    std::lock_guard lock(mutex_);
    return !session_.accessToken.empty();
}

std::string HttpSocialNetwork::userId() const {
    std::lock_guard lock(mutex_);
    return session_.userId;
}

// Requests that have already passed through call() carry their own copy of the token and are not
// affected.
void HttpSocialNetwork::logout() {
    std::lock_guard lock(mutex_);
    session_ = {};
    forgetRememberedLogin(config_.dataDir);
}

// `convert` turns the Reply into the Value that `done` receives. The token is copied under the
// lock and the lock is dropped before anything is sent, so a request never holds up loggedIn() or
// logout(). With needsLogin and no token, nothing is sent and `done` gets NotLoggedIn.
template <class Reply, class Value, class Convert>
void HttpSocialNetwork::call(HttpRequest request, const char* what, bool needsLogin,
                             BackendCallback<Value> done, Convert convert) {
    if (needsLogin) {
        std::string token;
        {
            std::lock_guard lock(mutex_);
            token = session_.accessToken;
        }
        if (token.empty()) {
            BackendError error;
            error.kind = BackendErrorKind::NotLoggedIn;
            error.message = std::string(what) + ": not logged in to the social network";
            caller_.deliver<Value>(std::move(done), std::move(error));
            return;
        }
        request.headers.emplace_back(protocol::kAuthorizationHeader,
                                     protocol::kBearerPrefix + std::move(token));
    }
    caller_.send<Reply, Value>(std::move(request), what, std::move(done), std::move(convert));
}

void HttpSocialNetwork::login(BackendCallback<SocialLoginResult> done) {
    // The exchange sets the flag and reads its old value in one step, so of two calls made at the
    // same moment just one goes on.
    if (loginOpen_.exchange(true)) {
        BackendError error;
        error.kind = BackendErrorKind::Rejected;
        error.serverCode = protocol::ErrorCode::InvalidRequest;
        error.message = "social login: a login is already open in the browser";
        caller_.deliver<SocialLoginResult>(std::move(done), std::move(error));
        return;
    }
    // A finished thread stays joinable until it is joined, and assigning to a joinable std::thread
    // terminates the program. loginOpen_ was already cleared, so at most the delivery of the last
    // result is left to wait for.
    if (loginThread_.joinable()) loginThread_.join();  // the last login's thread, finished
    // The page's address is kept while the login is open, for the player to open by hand when
    // the opener reports that no browser could show it.
    auto open = [this](const std::string& address) {
        {
            std::lock_guard lock(mutex_);
            loginAddress_ = address;
        }
        // Called with the lock released: loginPageNotOpened() takes the same mutex and would
        // deadlock if the opener reported its failure from inside this call. The address is stored
        // by now, so such a report finds it.
        if (config_.openBrowser) config_.openBrowser(address);
    };
    LoopbackLoginConfig config{config_.endpoint, config_.clientId, std::move(open),
                               config_.loginTimeout};
    // The lambda is mutable so that `done` can be moved out of its capture. Capturing `this` holds
    // because the destructor joins the thread.
    loginThread_ =
        std::thread([this, config = std::move(config), done = std::move(done)]() mutable {
            BackendResult<LoopbackLoginReply> reply = loopback_.run(config);
            // The listener has stopped, so the page could no longer answer; from here
            // loginPageNotOpened() finds no address and does nothing.
            forgetLoginAddress();
            if (!reply) {
                // Cleared before the callback is queued, so a callback that tries again is not
                // turned away as a second login.
                loginOpen_ = false;
                caller_.deliver<SocialLoginResult>(std::move(done), reply.error());
                return;
            }
            SocialLoginResult login = std::move(reply.value().login);
            if (!login.cancelled) {
                // Stored before the callback is queued, so the callback's own calls see it.
                {
                    std::lock_guard lock(mutex_);
                    session_ = Session{login.accessToken, login.userId};
                }
                // A lifetime of 3600 seconds becomes now plus 3,600,000 ms. A reply without a
                // lifetime gives 0, which loadRememberedLogin() does not treat as expired.
                RememberedLogin remembered{login.accessToken, login.userId,
                                           reply.value().expiresInSeconds > 0
                                               ? nowMs() + reply.value().expiresInSeconds * 1000
                                               : 0};
                // A failed save is only logged, as the session in memory serves this run all the
                // same.
                if (!config_.dataDir.empty() && !saveRememberedLogin(config_.dataDir, remembered))
                    spdlog::error("social: the login could not be remembered in {}",
                                  config_.dataDir.string());
            }
            loginOpen_ = false;
            caller_.deliver<SocialLoginResult>(std::move(done), std::move(login));
        });
}

void HttpSocialNetwork::cancelLogin() {
    // The outcome still arrives through login()'s callback: cancelled, or the normal result when
    // the browser answered first.
    if (loginOpen_) loopback_.cancel();
}

void HttpSocialNetwork::setOpenByHand(std::function<void(const std::string&)> show) {
    std::lock_guard lock(mutex_);
    openByHand_ = std::move(show);
}

void HttpSocialNetwork::loginPageNotOpened() {
    std::lock_guard lock(mutex_);
    // The opener may report late. forgetLoginAddress() empties the address before loginOpen_
    // falls, so both are checked.
    if (!loginOpen_ || loginAddress_.empty() || !openByHand_) return;
    // The handler and the address travel by value: the task does not need this object.
    queue_.post([show = openByHand_, address = loginAddress_] { show(address); });
}

void HttpSocialNetwork::forgetLoginAddress() {
    std::lock_guard lock(mutex_);
    loginAddress_.clear();
}

void HttpSocialNetwork::me(BackendCallback<protocol::SocialUser> done) {
    call<protocol::SocialUser, protocol::SocialUser>(
        get(routes::kSocialMe), "social /me", true, std::move(done),
        [](protocol::SocialUser&& reply) { return std::move(reply); });
}

void HttpSocialNetwork::friendsWhoPlay(BackendCallback<std::vector<protocol::SocialUser>> done) {
    call<protocol::SocialUsersResponse, std::vector<protocol::SocialUser>>(
        get(routes::kSocialFriends), "social /me/friends", true, std::move(done),
        [](protocol::SocialUsersResponse&& reply) { return std::move(reply.data); });
}

void HttpSocialNetwork::postScore(std::int64_t score, DoneCallback done) {
    protocol::SocialPostScoreRequest request;
    request.score = score;
    call<protocol::EmptyResponse, Done>(post(routes::kSocialScores, request), "social /me/scores",
                                        true, std::move(done),
                                        [](protocol::EmptyResponse&&) { return Done{}; });
}

// Built on the configured origin, which is what lets localPath() accept the address when it comes
// back through fetchPicture().
std::string HttpSocialNetwork::pictureAddress(const std::string& userId) const {
    return fmt::format("http://{}:{}{}/{}{}{}", endpoint_.host, endpoint_.port,
                       routes::kSocialPrefix, userId, routes::kSocialPictureSuffix, kPictureQuery);
}

// Takes a bare path as it is and strips this server's origin from a full address; the origin alone
// becomes "/". The last check for a slash matters for ports: with port 80, an address on port 8080
// also begins with the origin but leaves "80/..." behind, and is refused.
std::optional<std::string> HttpSocialNetwork::localPath(const std::string& address) const {
    if (address.starts_with('/')) return address;
    const std::string origin = fmt::format("http://{}:{}", endpoint_.host, endpoint_.port);
    if (address.starts_with(origin)) {
        std::string path = address.substr(origin.size());
        if (path.empty()) path = "/";
        if (path.starts_with('/')) return path;
    }
    return std::nullopt;
}

void HttpSocialNetwork::fetchPicture(std::string address, BackendCallback<Picture> done) {
    const std::optional<std::string> path = localPath(address);
    if (!path) {
        // Only the stand-in's own pictures exist on the desktop; no other host is ever contacted.
        BackendError error;
        error.kind = BackendErrorKind::NetworkDown;
        error.message = fmt::format("picture: {} is not on the game's server", address);
        caller_.deliver<Picture>(std::move(done), std::move(error));
        return;
    }
    caller_.sendRaw<Picture>(get(*path), std::move(done),
                             [](const HttpReply& reply) -> BackendResult<Picture> {
                                 // Checked before the body is looked at, so the text of an error
                                 // reply is not taken for image data.
                                 if (auto error = replyError(reply, "picture")) return *error;
                                 if (reply.body.empty())
                                     return badBody(reply, "picture", "empty picture");
                                 Picture picture;
                                 picture.contentType = reply.contentType;
                                 picture.bytes.assign(reply.body.begin(), reply.body.end());
                                 return picture;
                             });
}

void HttpSocialNetwork::appRequest(protocol::SocialAppRequest request,
                                   BackendCallback<protocol::SocialAppRequestResponse> done) {
    call<protocol::SocialAppRequestResponse, protocol::SocialAppRequestResponse>(
        post(routes::kSocialAppRequests, request), "social app request", true, std::move(done),
        [](protocol::SocialAppRequestResponse&& reply) { return std::move(reply); });
}

void HttpSocialNetwork::shareLink(protocol::SocialShareRequest request,
                                  BackendCallback<std::string> done) {
    call<protocol::SocialShareResponse, std::string>(
        post(routes::kSocialShare, request), "social share", true, std::move(done),
        [](protocol::SocialShareResponse&& reply) { return std::move(reply.postId); });
}

}  // namespace services
