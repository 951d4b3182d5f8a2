/*
 * Runs one browser login, from fresh proof values to the token, on the calling thread. run()
 * listens on a loopback port, hands out the consent page's address and sleeps until the callback
 * handler, cancel() or the time limit ends the wait; it then stops the listener and trades the
 * code for a token. The handler runs on the listener's side, so the answer and the cancel flag are
 * shared under mutex_ and signalled through wake_. The flag belongs to the object and is reset by
 * run(), so two runs must not overlap on one object.
 */
#include "services/social/loopback_login.h"

#include <httplib.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "services/social/pkce.h"

namespace services {

namespace {

constexpr const char* kAuthorizePath = "/social/oauth/authorize";
constexpr const char* kTokenPath = "/social/oauth/token";
constexpr const char* kCallbackPath = "/callback";

constexpr const char* kDonePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Zoomaloo</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:4em\">"
    "<h1>Zoomaloo</h1><p>You can close this page and go back to the game.</p></body></html>";

// `status` stays 0 where no HTTP reply was received.
BackendError failure(BackendErrorKind kind, std::string message, int status = 0) {
    BackendError e;
    e.kind = kind;
    e.message = std::move(message);
    e.httpStatus = status;
    return e;
}

}  // namespace

void LoopbackLogin::cancel() {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the change cannot fall between the waiter's check of its condition
    // and its going to sleep, where the wake-up would be lost.
    cancelled_ = true;
    wake_.notify_all();
}

BackendResult<LoopbackLoginReply> LoopbackLogin::run(const LoopbackLoginConfig& config) {
    {
        std::lock_guard lock(mutex_);
        // A cancel left over from an earlier login would otherwise end this one at once.
        cancelled_ = false;
    }
    const Pkce pkce = makePkce();
    httplib::Server listener;
    // Loopback only (RFC 8252 7.3): no other machine can answer in the browser's place.
    const int port = listener.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        return failure(BackendErrorKind::NetworkDown,
                       "social login: no loopback port to listen on");
    // Sent in the consent address and again with the code. OAuth servers compare the two, so both
    // come from this one string.
    const std::string redirect = "http://127.0.0.1:" + std::to_string(port) + kCallbackPath;

    bool answered = false;
    std::string code, error;
    listener.Get(kCallbackPath, [&](const httplib::Request& req, httplib::Response& res) {
        const std::string state = req.get_param_value("state");
        std::lock_guard lock(mutex_);
        // The first answer with the right state wins. A reloaded page gets 400 and cannot
        // overwrite the code already taken.
        if (answered || state != pkce.state) {
            res.status = 400;
            res.set_content("This answer does not belong to the open login.", "text/plain");
            return;
        }
        answered = true;
        code = req.get_param_value("code");
        error = req.get_param_value("error");
        // Further down an empty `error` means success, so a redirect that brings neither value has
        // to be given one.
        if (code.empty() && error.empty()) error = "no code in the answer";
        res.set_content(kDonePage, "text/html; charset=utf-8");
        wake_.notify_all();
    });
    // listen_after_bind() blocks until stop(), hence a thread of its own. The loop below gives it
    // up to 2000 waits of 1 ms to start.
    std::thread serving([&listener] { listener.listen_after_bind(); });
    // stop() only takes effect once the listener runs.
    for (int i = 0; i < 2000 && !listener.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The redirect address holds characters with a meaning of their own in a query: its "://" goes
    // out as "%3A%2F%2F".
    const std::string address =
        "http://" + config.server.host + ":" + std::to_string(config.server.port) + kAuthorizePath +
        "?response_type=code&client_id=" + formEscape(config.clientId) +
        "&redirect_uri=" + formEscape(redirect) + "&state=" + formEscape(pkce.state) +
        "&code_challenge=" + formEscape(pkce.challenge) + "&code_challenge_method=S256";
    if (config.openBrowser) config.openBrowser(address);

    bool cancelled = false;
    {
        std::unique_lock lock(mutex_);
        // The condition also covers an answer that came before the wait began, and sends spurious
        // wake-ups back to sleep.
        wake_.wait_for(lock, config.timeout, [&] { return answered || cancelled_; });
        // An answer beats a cancel: with both flags set this is false and the login goes on.
        cancelled = cancelled_ && !answered;
        if (!answered && !cancelled_) error = "timeout";
    }
    listener.stop();
    // After the join no handler runs any more, so `code` and `error` are read below without the
    // lock, and the handler's references to these locals are no longer used.
    serving.join();

    if (cancelled) {
        LoopbackLoginReply reply;
        reply.login.cancelled = true;
        return reply;
    }
    if (error == "timeout")
        return failure(BackendErrorKind::TimedOut,
                       "social login: the consent page was not answered in time");
    // The OAuth code for a player who declined: a cancelled result, not an error.
    if (error == "access_denied") {
        LoopbackLoginReply reply;
        reply.login.cancelled = true;
        return reply;
    }
    if (!error.empty()) {
        BackendError e = failure(BackendErrorKind::Rejected, "social login: " + error);
        e.serverCode = protocol::ErrorCode::InvalidSocialToken;
        return e;
    }

    httplib::Client client(config.server.host, config.server.port);
    // config.timeout covered only the wait for the page; this exchange is bounded by the server's
    // own connect and read limits.
    client.set_connection_timeout(config.server.connectTimeout);
    client.set_read_timeout(config.server.requestTimeout);
    const httplib::Params form{{"grant_type", "authorization_code"},
                               {"code", code},
                               {"redirect_uri", redirect},
                               {"client_id", config.clientId},
                               {"code_verifier", pkce.verifier}};
    const auto res = client.Post(kTokenPath, form);
    if (!res)
        return failure(BackendErrorKind::NetworkDown,
                       "social login: the token exchange got no answer (" +
                           httplib::to_string(res.error()) + ")");
    // With exceptions turned off, a body that is not JSON gives a discarded value, for which
    // is_object() is false.
    const auto body = nlohmann::json::parse(res->body, nullptr, false);
    if (res->status != 200) {
        // The server's own reason is preferred: a 400 with {"error":"invalid_grant"} gives
        // "invalid_grant", and one without a usable body gives "status 400".
        const std::string why =
            body.is_object() && body.contains("error") && body["error"].is_string()
                ? body["error"].get<std::string>()
                : "status " + std::to_string(res->status);
        BackendError e =
            failure(BackendErrorKind::Rejected, "social login: token refused: " + why, res->status);
        e.serverCode = protocol::ErrorCode::InvalidSocialToken;
        e.serverCodeText = why;
        return e;
    }
    if (!body.is_object() || !body.contains("access_token") || !body["access_token"].is_string() ||
        !body.contains("user_id") || !body["user_id"].is_string())
        return failure(BackendErrorKind::BadResponse, "social login: the token reply is malformed",
                       res->status);
    LoopbackLoginReply reply;
    reply.login.accessToken = body["access_token"].get<std::string>();
    reply.login.userId = body["user_id"].get<std::string>();
    // Optional: without it the lifetime stays 0, meaning unknown.
    if (body.contains("expires_in") && body["expires_in"].is_number_integer())
        reply.expiresInSeconds = body["expires_in"].get<std::int64_t>();
    if (reply.login.accessToken.empty() || reply.login.userId.empty())
        return failure(BackendErrorKind::BadResponse, "social login: the token reply is empty",
                       res->status);
    return reply;
}

}  // namespace services
