/*
 * Turns HTTP requests into calls of domain functions, and their results or exceptions into
 * replies. Construction fills maps keyed by path and then creates the Listener, which hands
 * requests to dispatch. A handler found there runs its work inside serve, which applies the
 * limits, maps exceptions to error bodies and writes the log line; the work reports its status and
 * account through a Call. The maps are read without a lock, so routes must not be added once
 * requests are being served. The public class forwards to Impl.
 */
#include "server/http/http_server.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include <spdlog/spdlog.h>

#include "protocol/protocol.h"
#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/domain/accounts.h"
#include "server/domain/analytics_properties.h"
#include "server/domain/profile.h"
#include "server/domain/reports.h"
#include "server/domain/sessions.h"
#include "server/domain/social.h"
#include "server/domain/social_oauth.h"
#include "server/domain/statistics.h"
#include "server/domain/title_data.h"
#include "server/http/consent_page.h"
#include "server/http/listener.h"
#include "server/http/rate_limiter.h"

namespace server::http {

using protocol::ErrorCode;
namespace routes = protocol::routes;

namespace {

constexpr const char* kJson = "application/json";

// The status is derived from the code, so callers cannot send a mismatched pair. A given retry
// time goes out twice, as the Retry-After header and inside the body. Headers already on the reply
// are kept, among them the request id.
void setError(Response& res, ErrorCode code, const std::string& message,
              std::optional<std::int64_t> retryAfterSeconds = std::nullopt) {
    res.status = protocol::httpStatus(code);
    if (retryAfterSeconds) res.setHeader("Retry-After", std::to_string(*retryAfterSeconds));
    res.body = protocol::toBody(protocol::ErrorBody{code, message, retryAfterSeconds});
    res.contentType = kJson;
}

// A missing header, another scheme and a prefix with nothing after it all give an empty string, so
// callers need one test only. The prefix is compared byte for byte, including its case.
std::string bearer(const Request& req) {
    const std::string value = req.header(protocol::kAuthorizationHeader);
    const std::string prefix = protocol::kBearerPrefix;
    if (value.size() <= prefix.size() || value.compare(0, prefix.size(), prefix) != 0) return {};
    return value.substr(prefix.size());
}

}  // namespace

class HttpServer::Impl {
  public:
    // limiter_ is built from options_, not from the parameter, which has been moved from by then.
    // This works because options_ is declared before limiter_: members are initialised in order of
    // declaration, so keep that order.
    Impl(domain::Context& ctx, HttpOptions options)
        : ctx_(ctx),
          options_(std::move(options)),
          limiter_(options_.rateLimitPerSecond, options_.rateLimitBurst),
          verifier_(ctx_) {
        // Must come before the listener is created, because its callbacks read the maps that this
        // call fills.
        registerRoutes();
        // Starts from the caller's connection options; the worker count and TLS files set there
        // are overwritten by the fields of HttpOptions. A threads value of 1, 0 or less becomes 2,
        // while 32 stays 32.
        ListenerOptions lo = options_.connections;
        lo.workerThreads = std::max(2, options_.threads);
        lo.tlsCertFile = options_.tlsCertFile;
        lo.tlsKeyFile = options_.tlsKeyFile;
        // Behind a proxy every connection comes from the proxy's address.
        if (options_.trustForwardedFor) lo.maxConnectionsPerAddress = 0;
        // Both callbacks hold a raw this, so Impl must stay at one address; HttpServer keeps it
        // behind a unique_ptr for its whole life. The second callback gives the listener the limit
        // that applies to a path.
        listener_ = std::make_unique<Listener>(
            std::move(lo), [this](const Request& req, Response& res) { dispatch(req, res); },
            [this](std::string_view path) { return bodyLimitFor(path); });
    }

    int bind(const std::string& host, int port) { return listener_->bind(host, port); }
    void run() { listener_->run(); }
    void stop() { listener_->stop(); }
    bool usesTls() const { return listener_->usesTls(); }
    bool isRunning() const { return listener_->isRunning(); }

  private:
    // Lives in serve outside the try block, so an accountId set before an exception still reaches
    // the log line. The status is used only when the work returns normally; after an exception
    // setError writes its own.
    struct Call {
        std::string accountId;  // for the request log, once known
        int status = 200;       // of a reply that is not an error (pages, redirects)
    };
    using Work = std::function<std::string(Call&)>;

    std::string clientOf(const Request& req) const {
        if (options_.trustForwardedFor) {
            std::string fwd = req.header("X-Forwarded-For");
            if (!fwd.empty()) return fwd.substr(0, fwd.find(','));
        }
        return req.remoteAddress;
    }

    // Runs one API call: limits, the work, the error mapping and the request log.
    void serve(const Request& req, Response& res, std::size_t bodyLimit, const Work& work,
               const char* contentType = kJson) {
        const auto started = std::chrono::steady_clock::now();
        const std::string client = clientOf(req);
        Call call;
        // The caller's request id when it is a plain token, else one of ours; echoed back and
        // logged, so that a client's report can be found in the log.
        std::string requestId = req.header(protocol::kRequestIdHeader);
        if (!text::isPrintableToken(requestId, 64)) {
            requestId = requestPrefix_ + std::to_string(requestCounter_.fetch_add(1));
        }
        // Set before any check, so that error replies carry the id as well.
        res.setHeader(protocol::kRequestIdHeader, requestId);
        // Taken from the steady clock, so a change of the system time can neither refill nor stall
        // the limiter.
        const auto steadyMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(started.time_since_epoch())
                .count();
        try {
            // Comes before the work, so a call over the limit costs no ticket lookup, JSON parsing
            // or storage access.
            if (!limiter_.allow(client, steadyMs)) {
                throw ApiError(ErrorCode::RateLimited, "too many requests; slow down");
            }
            // A body of exactly bodyLimit bytes passes.
            if (req.body.size() > bodyLimit) {
                throw ApiError(ErrorCode::BodyTooLarge,
                               "the request body is over " + std::to_string(bodyLimit) + " bytes");
            }
            // The reply's status, body and type are touched only after the work has returned, so
            // an exception leaves no half-filled success behind. Headers that the work set itself
            // do remain.
            std::string body = work(call);
            res.status = call.status;
            res.body = std::move(body);
            res.contentType = contentType;
        } catch (const ApiError& e) {
            // The first matching handler wins, so the specific types must stay above
            // std::exception; below it, their own codes and messages would be lost to the general
            // "internal error".
            setError(res, e.code(), e.what(), e.retryAfterSeconds());
        } catch (const protocol::ParseError& e) {
            setError(res, ErrorCode::InvalidRequest, e.what());
        } catch (const storage::StorageError& e) {
            // The detail goes to the log alone and the caller gets a fixed sentence, since the
            // exception text may describe the inside of the store. The general handler below does
            // the same.
            spdlog::error("storage failure on {}: {}", text::logSafe(req.path),
                          text::logSafe(e.what()));
            setError(res, ErrorCode::Unavailable, "the store is unavailable; try again");
        } catch (const std::exception& e) {
            spdlog::error("internal error on {}: {}", text::logSafe(req.path),
                          text::logSafe(e.what()));
            setError(res, ErrorCode::Internal, "internal error");
        }
        // The escaped copies are made only when the line is written.
        if (!spdlog::should_log(spdlog::level::info)) return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // Never the headers, the body or the query: they carry tickets and tokens.
        spdlog::info("request method={} path={} status={} ms={:.2f} client={} account={} id={}",
                     text::logSafe(req.method), text::logSafe(req.path), res.status, ms,
                     text::logSafe(client),
                     call.accountId.empty() ? "-" : text::logSafe(call.accountId),
                     text::logSafe(requestId));
    }

    // Reports failure by throwing, so it has to be called from work running inside serve, which
    // turns the exception into a reply.
    domain::Session requireSession(const Request& req) {
        const std::string ticket = bearer(req);
        if (ticket.empty()) {
            throw ApiError(ErrorCode::Unauthorized,
                           "send the session ticket as 'Authorization: Bearer <ticket>'");
        }
        return domain::authenticate(ctx_, ticket);
    }

    // With no key configured this refuses before reading the header, so an empty header can never
    // match an empty key.
    void requireAdmin(const Request& req) const {
        if (options_.adminKey.empty()) {
            throw ApiError(ErrorCode::AdminRequired,
                           "administration is off: the server has no admin credential");
        }
        const std::string given = req.header(protocol::kAdminKeyHeader);
        // Hashing first gives both sides the same length, whatever the caller sent, so the
        // constant-time comparison does not depend on the length of the given key.
        if (given.empty() || !constantTimeEquals(sha256Hex(given), sha256Hex(options_.adminKey))) {
            throw ApiError(ErrorCode::AdminRequired, "the admin credential is missing or wrong");
        }
    }

    // Routes are looked up in hash maps by exact path: one catch-all pattern per method is
    // handed to the HTTP library, whose per-route regular expressions would otherwise be tried
    // one after the other on every request.
    using Handler = std::function<void(const Request&, Response&)>;
    // Registering a path twice under one method silently replaces the earlier handler. The same
    // path may stand in both maps, as the authorize route does.
    void post(const char* path, Handler h) { posts_[path] = std::move(h); }
    void get(const char* path, Handler h) { gets_[path] = std::move(h); }

    // "/social/<id>/picture" -> id, or empty.
    static std::string pictureUser(const std::string& path) {
        const std::string prefix = "/social/";
        const std::string suffix = routes::kSocialPictureSuffix;
        // With "/picture" as suffix, "/social/ab_1/picture" has 20 characters, more than 8 + 8,
        // and the id is the 4 characters from position 8: "ab_1". The <= also turns away
        // "/social//picture", whose id would be empty, and keeps the subtractions below from
        // wrapping around.
        if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return {};
        }
        std::string id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
        if (id.size() > 32) return {};
        // Letters, digits and underscore only: a slash fails here, so "/social/a/b/picture" is not
        // taken for a picture path.
        for (char ch : id) {
            const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                            (ch >= '0' && ch <= '9') || ch == '_';
            if (!ok) return {};
        }
        return id;
    }

    // Goes through serve although the answer is fixed, so that calls to unknown routes also count
    // against the rate limit, get a request id and appear in the log.
    void refuse(const Request& req, Response& res, ErrorCode code, const char* message) {
        serve(req, res, options_.maxBodyBytes,
              [&](Call&) -> std::string { throw ApiError(code, message); });
    }

    void dispatch(const Request& req, Response& res) {
        const bool isPost = req.method == "POST";
        // HEAD runs the GET handler, work included, and so gets the same status and headers.
        const bool isGet = req.method == "GET" || req.method == "HEAD";
        if (isPost) {
            if (auto it = posts_.find(req.path); it != posts_.end()) return it->second(req, res);
        } else if (isGet) {
            if (auto it = gets_.find(req.path); it != gets_.end()) return it->second(req, res);
            if (!pictureUser(req.path).empty()) return picture(req, res);
        }
        // Reached when no handler matches the method. A path that exists under another method gets
        // MethodNotAllowed, such as a GET on the login route or a DELETE on any known one; the
        // rest get NotFound.
        const bool known =
            posts_.count(req.path) || gets_.count(req.path) || !pictureUser(req.path).empty();
        if (known) {
            return refuse(req, res, ErrorCode::MethodNotAllowed,
                          "method not allowed on this route");
        }
        refuse(req, res, ErrorCode::NotFound, "no such route");
    }

    void picture(const Request& req, Response& res);

    // A POST route acting for the session's account: fn(session, request) -> reply record.
    template <class Req, class Fn>
    void sessionRoute(const char* path, Fn fn, std::size_t limit = 0) {
        // Zero stands for the general limit. The resolved number is stored for the listener's
        // lookup and also captured for serve, so both apply the same one.
        if (limit == 0) limit = options_.maxBodyBytes;
        bodyLimits_[path] = limit;
        // fn and limit are captured by value because the handler stays in the map long after this
        // call has returned.
        post(path, [this, fn, limit](const Request& req, Response& res) {
            serve(req, res, limit, [&](Call& call) {
                // The ticket is checked before the body is parsed, so a caller without a session
                // causes no JSON work. The account is noted right after, so a body that then fails
                // to parse is still logged under it.
                domain::Session s = requireSession(req);
                call.accountId = s.accountId;
                const protocol::Json j = protocol::parseJson(req.body);
                // Whatever the route, a request naming another account is refused rather
                // than quietly applied to the session's own.
                if (j.is_object()) {
                    auto it = j.find("accountId");
                    // An accountId that is not a string is passed over here and left to from_json.
                    if (it != j.end() && it->is_string()) {
                        domain::requireOwnAccount(s, it->get<std::string>());
                    }
                }
                Req r{};
                // Fills the record from the JSON already parsed for the account check, which saves
                // the second parse that parseBody would make.
                from_json(j, r);
                return protocol::toBody(fn(s, r));
            });
        });
    }

    template <class Req, class Fn>
    void adminRoute(const char* path, Fn fn) {
        // Twice the general limit: with the default of 1 MiB an admin body may have 2 MiB. The
        // handler reads the number back through bodyLimitFor, so this line is the one place to
        // change it.
        bodyLimits_[path] = options_.maxBodyBytes * 2;
        post(path, [this, fn](const Request& req, Response& res) {
            serve(req, res, bodyLimitFor(req.path), [&](Call& call) {
                // The account is set to "admin" only after this check has passed, so a refused
                // attempt is logged with "-" instead. Parsing comes last, for callers who hold the
                // credential.
                requireAdmin(req);
                call.accountId = "admin";
                Req r = protocol::parseBody<Req>(req.body);
                return protocol::toBody(fn(r));
            });
        });
    }

    // A /social route acting for the social token's user.
    template <class Fn>
    void socialGet(const char* path, Fn fn) {
        get(path, [this, fn](const Request& req, Response& res) {
            serve(req, res, options_.maxBodyBytes, [&](Call& call) {
                // Reads the same Authorization header as requireSession but hands the token to the
                // social sign-in's own check. The "social:" prefix keeps these user ids apart from
                // game account ids in the log.
                auto s = domain::social::authenticate(ctx_, bearer(req));
                call.accountId = "social:" + s.userId;
                return protocol::toBody(fn(s));
            });
        });
    }
    // Adds no entry to bodyLimits_, so bodyLimitFor falls back to maxBodyBytes, the same number
    // serve gets below. A route with its own limit would need both changed together.
    template <class Req, class Fn>
    void socialPost(const char* path, Fn fn) {
        post(path, [this, fn](const Request& req, Response& res) {
            serve(req, res, options_.maxBodyBytes, [&](Call& call) {
                auto s = domain::social::authenticate(ctx_, bearer(req));
                call.accountId = "social:" + s.userId;
                Req r = protocol::parseBody<Req>(req.body);
                return protocol::toBody(fn(s, r));
            });
        });
    }

    void registerRoutes();
    void registerSignIn();

    // Filled by registerRoutes before the listener starts, read-only afterwards.
    std::size_t bodyLimitFor(std::string_view path) const {
        // The map is keyed by std::string without a transparent hash, so the view has to be copied
        // for the lookup. Paths with no entry get the general limit, unknown routes included.
        auto it = bodyLimits_.find(std::string(path));
        return it == bodyLimits_.end() ? options_.maxBodyBytes : it->second;
    }

    // Held by reference, as it is in the route lambdas, so the Context must outlive this object.
    domain::Context& ctx_;
    HttpOptions options_;
    RateLimiter limiter_;
    // Wrong passwords on the stand-in's consent page, per user: 10, then one a minute.
    RateLimiter passwordGuesses_{1.0 / 60, 10};
    domain::social::LocalVerifier verifier_;
    std::unique_ptr<Listener> listener_;
    // Shared by the ids made in this instance; the atomic counter that follows it keeps them
    // distinct when several workers need one at once.
    const std::string requestPrefix_ = newHexId(4) + "-";
    std::atomic<std::uint64_t> requestCounter_{1};
    std::unordered_map<std::string, Handler> posts_;
    std::unordered_map<std::string, Handler> gets_;
    std::unordered_map<std::string, std::size_t> bodyLimits_;
};

void HttpServer::Impl::registerRoutes() {
    using namespace protocol;
    using domain::Session;
    using SocialSession = domain::social::SocialSession;
    // A reference, so a lambda capturing [&ctx] refers to the Context itself and stays valid after
    // this method returns. A local object captured the same way would dangle in the route maps.
    domain::Context& ctx = ctx_;

    get(routes::kHealth, [this](const Request& req, Response& res) {
        // Needs no ticket, but is rate limited and logged like the others. The schema version is
        // read from the store on each call, so an exception there gives an error reply instead of
        // a healthy one.
        serve(req, res, options_.maxBodyBytes, [&](Call&) {
            HealthResponse h;
            h.storage = ctx_.db.kind();
            h.schemaVersion = storage::storedSchemaVersion(ctx_.db);
            h.titleId = ctx_.config.titleId;
            return toBody(h);
        });
    });

    // Login: the one API route without a session.
    post(routes::kLogin, [this](const Request& req, Response& res) {
        serve(req, res, options_.maxBodyBytes, [&](Call& call) {
            auto r = parseBody<LoginRequest>(req.body);
            LoginResponse out = domain::login(ctx_, r);
            // Known only after the login has succeeded; a failed one throws first and is logged
            // with "-".
            call.accountId = out.accountId;
            return toBody(out);
        });
    });

    // The fields of the body are ignored, yet it must still parse as a LogoutRequest. The session
    // to end comes from the ticket.
    sessionRoute<LogoutRequest>(routes::kLogout, [&ctx](const Session& s, const auto&) {
        domain::endSession(ctx, s);
        return EmptyResponse{};
    });
    sessionRoute<LinkIdentityRequest>(routes::kLinkIdentity,
                                      [&ctx](const Session& s, const auto& r) {
                                          domain::linkIdentity(ctx, s, r);
                                          return EmptyResponse{};
                                      });
    sessionRoute<UnlinkIdentityRequest>(routes::kUnlinkIdentity,
                                        [&ctx](const Session& s, const auto& r) {
                                            domain::unlinkIdentity(ctx, s, r);
                                            return EmptyResponse{};
                                        });
    sessionRoute<AccountInfoRequest>(routes::kAccountInfo, [&ctx](const Session& s, const auto& r) {
        // Compares the parsed field itself, whereas sessionRoute looks only for a string accountId
        // in the raw JSON and passes over a body that has none.
        domain::requireOwnAccount(s, r.accountId);
        return domain::accountInfo(ctx, s);
    });
    // Captures this rather than ctx because it also needs verifier_.
    sessionRoute<LinkSocialRequest>(routes::kLinkSocial, [this](const Session& s, const auto& r) {
        return domain::linkSocial(ctx_, s, r, verifier_);
    });
    sessionRoute<UnlinkSocialRequest>(routes::kUnlinkSocial, [&ctx](const Session& s, const auto&) {
        domain::unlinkSocial(ctx, s);
        return EmptyResponse{};
    });

    sessionRoute<UpdateDisplayNameRequest>(
        routes::kUpdateDisplayName,
        [&ctx](const Session& s, const auto& r) { return domain::updateDisplayName(ctx, s, r); });
    sessionRoute<GetProfileRequest>(routes::kGetProfile, [&ctx](const Session& s, const auto& r) {
        domain::requireOwnAccount(s, r.accountId);
        return domain::getProfile(ctx, s);
    });
    sessionRoute<UpdateAvatarRequest>(routes::kUpdateAvatar,
                                      [&ctx](const Session& s, const auto& r) {
                                          domain::updateAvatar(ctx, s, r);
                                          return EmptyResponse{};
                                      });
    sessionRoute<UpdateUserDataRequest>(routes::kUpdateUserData,
                                        [&ctx](const Session& s, const auto& r) {
                                            domain::updateUserData(ctx, s, r);
                                            return EmptyResponse{};
                                        });
    sessionRoute<GetUserDataRequest>(routes::kGetUserData, [&ctx](const Session& s, const auto& r) {
        domain::requireOwnAccount(s, r.accountId);
        return domain::getUserData(ctx, s, r);
    });

    sessionRoute<UpdateStatisticsRequest>(
        routes::kUpdateStatistics,
        [&ctx](const Session& s, const auto& r) { return domain::updateStatistics(ctx, s, r); });
    sessionRoute<GetStatisticsRequest>(
        routes::kGetStatistics,
        [&ctx](const Session& s, const auto& r) { return domain::getStatistics(ctx, s, r); });
    // The result does not depend on who asks, so the session is unused, but sessionRoute still
    // demands a valid ticket. The same holds for the title data route below.
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardGlobal,
        [&ctx](const Session&, const auto& r) { return domain::globalBoard(ctx, r); });
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardAround,
        [&ctx](const Session& s, const auto& r) { return domain::aroundBoard(ctx, s, r); });
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardFriends,
        [&ctx](const Session& s, const auto& r) { return domain::friendsBoard(ctx, s, r, false); });
    // Calls the same function as the route above; the last argument alone, true here and false
    // there, selects the variant.
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardFriendsAround,
        [&ctx](const Session& s, const auto& r) { return domain::friendsBoard(ctx, s, r, true); });

    sessionRoute<GetTitleDataRequest>(routes::kGetTitleData, [&ctx](const Session&, const auto& r) {
        return domain::getTitleData(ctx, r);
    });

    sessionRoute<AnalyticsBatchRequest>(
        routes::kAnalyticsEvents,
        [&ctx](const Session& s, const auto& r) { return domain::ingestEvents(ctx, s, r); });
    sessionRoute<SignUpMethodRequest>(routes::kAnalyticsSignUpMethod,
                                      [&ctx](const Session& s, const auto& r) {
                                          domain::setSignUpMethod(ctx, s, r);
                                          return EmptyResponse{};
                                      });
    // The last argument replaces the general body limit for this route, both in serve and in what
    // the listener is told.
    sessionRoute<SubmitReportRequest>(
        routes::kSubmitReport,
        [&ctx](const Session& s, const auto& r) { return domain::submitReport(ctx, s, r); },
        protocol::kReportBodyMaxBytes);

    adminRoute<SetTitleDataRequest>(routes::kAdminSetTitleData, [&ctx](const auto& r) {
        domain::setTitleData(ctx, r);
        return EmptyResponse{};
    });
    adminRoute<DeleteAccountRequest>(routes::kAdminDeleteAccount, [&ctx](const auto& r) {
        domain::deleteAccount(ctx, r.accountId);
        return EmptyResponse{};
    });
    adminRoute<ListReportsRequest>(routes::kAdminListReports,
                                   [&ctx](const auto& r) { return domain::listReports(ctx, r); });
    // The admin routes for social users are registered whether or not socialStandIn is set,
    // because the test of that flag comes after them.
    adminRoute<CreateSocialUserRequest>(routes::kAdminCreateSocialUser, [&ctx](const auto& r) {
        return domain::social::createTestUser(ctx, r);
    });
    adminRoute<AddSocialFriendRequest>(routes::kAdminAddSocialFriend, [&ctx](const auto& r) {
        domain::social::addFriend(ctx, r);
        return EmptyResponse{};
    });

    adminRoute<EmptyRequest>(routes::kAdminListSocialUsers,
                             [&ctx](const auto&) { return domain::social::listTestUsers(ctx); });

    // The social-network stand-in: nothing of it is served unless it was asked for.
    if (!ctx_.config.socialStandIn) return;
    registerSignIn();
    socialGet(routes::kSocialMe,
              [&ctx](const SocialSession& s) { return domain::social::me(ctx, s); });
    socialGet(routes::kSocialFriends,
              [&ctx](const SocialSession& s) { return domain::social::friendsWhoPlay(ctx, s); });
    socialPost<SocialPostScoreRequest>(routes::kSocialScores,
                                       [&ctx](const SocialSession& s, const auto& r) {
                                           domain::social::postScore(ctx, s, r);
                                           return EmptyResponse{};
                                       });
    socialPost<SocialAppRequest>(routes::kSocialAppRequests,
                                 [&ctx](const SocialSession& s, const auto& r) {
                                     return domain::social::appRequest(ctx, s, r);
                                 });
    socialPost<SocialShareRequest>(
        routes::kSocialShare,
        [&ctx](const SocialSession& s, const auto& r) { return domain::social::share(ctx, s, r); });
}

// Registers the authorization code flow with PKCE. A GET shows the consent form, the form posts
// back to the same path, and an allowed request with the right password redirects to the app with
// a code. The app then posts that code with its verifier to the token route and receives an access
// token. No step needs a session ticket.
void HttpServer::Impl::registerSignIn() {
    using domain::social::AuthorizeParams;
    // Used for the query and for the posted form alike: hidden fields come back from the browser
    // and may have been changed, so nothing is remembered from the GET. Captured by value below,
    // since the handlers outlive this method.
    auto paramsOf = [](const std::vector<std::pair<std::string, std::string>>& form) {
        return AuthorizeParams{formValue(form, "client_id"), formValue(form, "redirect_uri"),
                               formValue(form, "state"), formValue(form, "code_challenge")};
    };
    // Either a page (200, or 400 for a refused request) or a redirect to the app.
    auto authorize = [this, paramsOf](const Request& req, Response& res,
                                      const std::vector<std::pair<std::string, std::string>>& form,
                                      bool submitted) {
        // The HTML type given at the end applies to returned pages; a thrown ApiError still goes
        // out as a JSON error body.
        serve(
            req, res, options_.maxBodyBytes,
            [&](Call& call) -> std::string {
                const AuthorizeParams p = paramsOf(form);
                // A parameter given twice is refused (OAuth 2.0, 3.1): which one would count
                // is exactly what an attacker would play on.
                std::unordered_set<std::string> seen;
                // The name is inserted before the size is tested, so 32 different names pass and
                // the 33rd is refused. A repeated name is refused at once, whether or not its
                // values agree.
                for (const auto& [name, value] : form) {
                    if (!seen.insert(name).second || seen.size() > 32) {
                        call.status = 400;
                        return refusalPage("a parameter is given more than once, or too many");
                    }
                }
                // Has to stay ahead of both redirects below, which send the browser to
                // p.redirectUri. A problem found here is shown on a page of this server and not
                // sent to that address.
                if (auto problem = domain::social::authorizeProblem(
                        formValue(form, "response_type"), formValue(form, "code_challenge_method"),
                        p)) {
                    call.status = 400;
                    return refusalPage(*problem);
                }
                const std::string appName = "Zoomaloo (" + p.clientId + ")";
                // The GET ends here, so a decision or user id placed in the query has no effect;
                // consent takes a post.
                if (!submitted) return consentPage(p, appName, "", "");
                const std::string decision = formValue(form, "decision");
                // Anything but "allow" counts as a refusal, including a form without a decision.
                // No password is looked at on this path.
                if (decision != "allow") {
                    // Set through call, because serve overwrites res.status with it once the work
                    // returns.
                    call.status = 302;
                    res.setHeader("Location",
                                  domain::social::redirectWith(p.redirectUri, "error",
                                                               "access_denied", p.state));
                    return {};
                }
                const std::string userId = formValue(form, "user_id");
                // This is the name as typed, before the password is checked, so in the log it
                // shows who was tried and not who was proven.
                call.accountId = "social:" + userId;
                const auto steadyMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count();
                // Password guesses are limited per user as well as per address.
                if (!passwordGuesses_.allow(userId, steadyMs, /*consume=*/false)) {
                    throw ApiError(ErrorCode::RateLimited,
                                   "too many wrong passwords for this user; wait a minute");
                }
                auto code = domain::social::issueCode(ctx_, p, userId, formValue(form, "password"));
                if (!code) {
                    (void)passwordGuesses_.allow(userId, steadyMs);
                    // Answers with status 200 and the same form, its hidden fields intact, so the
                    // user can try again. The message does not tell whether the user or the
                    // password was wrong.
                    return consentPage(p, appName, userId, "Wrong user or password");
                }
                call.status = 302;
                // The state travels back unchanged as a parameter, so the app can match this reply
                // to the request it began.
                res.setHeader("Location",
                              domain::social::redirectWith(p.redirectUri, "code", *code, p.state));
                return {};
            },
            "text/html; charset=utf-8");
        // Set after serve has returned, so it covers all outcomes: pages, redirects and error
        // bodies.
        res.setHeader("Cache-Control", "no-store");
    };
    get(routes::kSocialAuthorize, [authorize](const Request& req, Response& res) {
        authorize(req, res, parseForm(req.query), false);
    });
    post(routes::kSocialAuthorize, [authorize](const Request& req, Response& res) {
        authorize(req, res, parseForm(req.body), true);
    });
    // Failures of the grant are returned with status 400 and an OAuth "error" field instead of
    // being thrown, since a throw would produce this API's own error body, which OAuth clients do
    // not expect.
    post(routes::kSocialToken, [this](const Request& req, Response& res) {
        serve(req, res, options_.maxBodyBytes, [&](Call& call) -> std::string {
            const auto form = parseForm(req.body);
            // Set ahead of the first return, so the 400 replies carry it as well as the one with
            // the token.
            res.setHeader("Cache-Control", "no-store");
            if (formValue(form, "grant_type") != "authorization_code") {
                call.status = 400;
                return R"({"error":"unsupported_grant_type"})";
            }
            // The code is passed on together with the client, redirect address and verifier sent
            // with it. An empty result becomes invalid_grant without saying which part failed.
            auto grant = domain::social::exchangeCode(
                ctx_, formValue(form, "code"), formValue(form, "client_id"),
                formValue(form, "redirect_uri"), formValue(form, "code_verifier"));
            if (!grant) {
                call.status = 400;
                return R"({"error":"invalid_grant"})";
            }
            call.accountId = "social:" + grant->userId;
            // Built as JSON and then dumped, so that strings are quoted and escaped properly and
            // expires_in remains a number.
            protocol::Json out{{"access_token", grant->accessToken},
                               {"token_type", "Bearer"},
                               {"expires_in", grant->expiresInSeconds},
                               {"user_id", grant->userId}};
            return out.dump();
        });
    });
}

// Serves the image without a ticket or token. dispatch comes here only for paths from which
// pictureUser gets an id, so the second call below does not return an empty one.
void HttpServer::Impl::picture(const Request& req, Response& res) {
    serve(
        req, res, options_.maxBodyBytes,
        [&](Call&) {
            auto svg = domain::social::pictureSvg(ctx_, pictureUser(req.path));
            if (!svg) throw ApiError(ErrorCode::NotFound, "no such social user");
            // Set only once the user is found, so a NotFound reply is not marked as cacheable. The
            // age is in seconds: 86400 is one day.
            res.setHeader("Cache-Control", "public, max-age=86400");
            return *svg;
        },
        "image/svg+xml");
}

// Registering the routes and creating the listener both happen inside this call; the port is
// opened later, by bind.
HttpServer::HttpServer(domain::Context& ctx, HttpOptions options)
    : impl_(std::make_unique<Impl>(ctx, std::move(options))) {}
// Defined here and not in the header because unique_ptr needs the complete Impl to delete it.
HttpServer::~HttpServer() = default;
// This and the methods below pass straight through Impl to the listener and add no locking, so the
// rules on threads and call order are the listener's own.
int HttpServer::bind(const std::string& host, int port) {
    return impl_->bind(host, port);
}
void HttpServer::run() {
    impl_->run();
}
void HttpServer::stop() {
    impl_->stop();
}
bool HttpServer::usesTls() const {
    return impl_->usesTls();
}
bool HttpServer::isRunning() const {
    return impl_->isRunning();
}

}  // namespace server::http
