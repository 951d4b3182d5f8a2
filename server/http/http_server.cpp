/*
 * Turns HTTP requests into calls on the domain functions, and their results or exceptions into
 * replies. The constructor sets up a plain or TLS server and fills two path maps, one for POST and
 * one for GET; the library gets one shared catch-all handler that looks the path up in them. Each
 * route hands its work to serve, which applies the limits, runs the work, maps exceptions to error
 * replies and writes a log line. The route templates wrap that work in the credential check and
 * body parsing. Callers construct, then bind, then run, which blocks until stop is called.
 */
#include "server/http/http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "protocol/protocol.h"
#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/domain/accounts.h"
#include "server/domain/profile.h"
#include "server/domain/reports.h"
#include "server/domain/sessions.h"
#include "server/domain/social.h"
#include "server/domain/statistics.h"
#include "server/domain/title_data.h"
#include "server/http/rate_limiter.h"

namespace server::http {

using protocol::ErrorCode;
namespace routes = protocol::routes;

namespace {

constexpr const char* kJson = "application/json";

// Sets both status and body, the status being derived from the code. A caller that wants a
// different status has to assign it afterwards, as the error handler does for malformed requests.
void setError(httplib::Response& res, ErrorCode code, const std::string& message) {
    res.status = protocol::httpStatus(code);
    res.set_content(protocol::toBody(protocol::ErrorBody{code, message}), kJson);
}

// Returns an empty string when the header is missing, has another scheme or holds the prefix with
// nothing after it. The prefix match is case-sensitive.
std::string bearer(const httplib::Request& req) {
    const std::string value = req.get_header_value(protocol::kAuthorizationHeader);
    const std::string prefix = protocol::kBearerPrefix;
    if (value.size() <= prefix.size() || value.compare(0, prefix.size(), prefix) != 0) return {};
    return value.substr(prefix.size());
}

}  // namespace

// Holds the context by reference, so the context must outlive the server. Worker threads share
// this one object while requests are running.
class HttpServer::Impl {
  public:
    Impl(domain::Context& ctx, HttpOptions options)
        : ctx_(ctx),
          options_(std::move(options)),
          limiter_(options_.rateLimitPerSecond, options_.rateLimitBurst),
          verifier_(ctx_) {
        // Either path alone selects TLS, so a half-filled pair ends in the exception below instead
        // of quietly serving plain HTTP.
        if (!options_.tlsCertFile.empty() || !options_.tlsKeyFile.empty()) {
            auto ssl = std::make_unique<httplib::SSLServer>(options_.tlsCertFile.c_str(),
                                                            options_.tlsKeyFile.c_str());
            if (!ssl->is_valid()) {
                throw std::runtime_error("cannot load the TLS certificate or key");
            }
            server_ = std::move(ssl);
            tls_ = true;
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        // At least two workers: a setting of 0 or 1 still gives 2. The library owns the pool
        // returned by the factory and deletes it.
        const int threads = std::max(2, options_.threads);
        server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        // Reports are the largest bodies; every other route checks its own smaller limit.
        server_->set_payload_max_length(
            std::max<std::size_t>(options_.maxBodyBytes, protocol::kReportBodyMaxBytes));
        server_->set_tcp_nodelay(true);
        server_->set_keep_alive_max_count(10000);
        // Short, because a graceful stop waits for idle keep-alive connections to time out.
        server_->set_keep_alive_timeout(2);
        server_->set_read_timeout(10);
        server_->set_write_timeout(10);
        // The library calls this for any response with an error status, including those that serve
        // has already filled in.
        server_->set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request& req, httplib::Response& res) {
                // A body means that serve wrote the error and logged it; leaving it alone keeps
                // the specific message and avoids a second log line.
                if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
                // Refused before reaching a route (unknown path, oversized or unreadable body).
                spdlog::info("request method={} path={} status={} client={}", req.method, req.path,
                             res.status, req.remote_addr);
                switch (res.status) {
                    case 404:
                        setError(res, ErrorCode::NotFound, "no such route");
                        break;
                    case 413:
                        setError(res, ErrorCode::BodyTooLarge, "the request body is too large");
                        break;
                    case 405:
                        setError(res, ErrorCode::MethodNotAllowed, "method not allowed");
                        break;
                    default:
                        // Other client errors keep the status chosen by the library: setError
                        // overwrites it with the one for InvalidRequest, so it is saved before and
                        // put back after. A 414, for instance, stays 414 but gains a JSON body.
                        if (res.status < 500) {
                            const int status = res.status;
                            setError(res, ErrorCode::InvalidRequest,
                                     "the request is malformed (a POST needs a Content-Length)");
                            res.status = status;
                        } else {
                            setError(res, ErrorCode::Internal, "internal error");
                        }
                }
                return httplib::Server::HandlerResponse::Handled;
            }));
        // Last resort for what escapes serve, such as a thrown type not derived from
        // std::exception. The reply has a fixed text and reveals nothing of the exception.
        server_->set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
                setError(res, ErrorCode::Internal, "internal error");
            });
        registerRoutes();
    }

    // Returns the port really in use: with port 0 the system picks a free one, which the caller
    // can learn only from this result. Throws if binding fails, and has to succeed before run is
    // called.
    int bind(const std::string& host, int port) {
        int bound = port;
        if (port == 0) {
            bound = server_->bind_to_any_port(host);
            if (bound <= 0) throw std::runtime_error("cannot bind to " + host);
        } else if (!server_->bind_to_port(host, port)) {
            throw std::runtime_error("cannot bind to " + host + ":" + std::to_string(port));
        }
        return bound;
    }
    // Blocks the calling thread until stop is called from another one.
    void run() { server_->listen_after_bind(); }
    void stop() { server_->stop(); }
    bool usesTls() const { return tls_; }
    bool isRunning() const { return server_->is_running(); }

  private:
    // Filled in by the work as soon as the caller is identified. It lives outside the try block in
    // serve, so a call that fails after authentication is still logged under its account.
    struct Call {
        std::string accountId;  // for the request log, once known
    };
    using Work = std::function<std::string(Call&)>;

    // The result serves as both the rate limiter's key and the client in the log. With forwarding
    // trusted, "a, b, c" gives "a"; a value without a comma is taken whole, because find then
    // returns npos. A missing header falls back to the peer's address.
    std::string clientOf(const httplib::Request& req) const {
        if (options_.trustForwardedFor) {
            std::string fwd = req.get_header_value("X-Forwarded-For");
            if (!fwd.empty()) return fwd.substr(0, fwd.find(','));
        }
        return req.remote_addr;
    }

    // Runs one API call: limits, the work, the error mapping and the request log.
    void serve(const httplib::Request& req, httplib::Response& res, std::size_t bodyLimit,
               const Work& work, const char* contentType = kJson) {
        // A monotonic clock, so that changes to the wall clock disturb neither the limiter nor the
        // measured duration.
        const auto started = std::chrono::steady_clock::now();
        const std::string client = clientOf(req);
        Call call;
        // The caller's request id when it is a plain token, else one of ours; echoed back and
        // logged, so that a client's report can be found in the log.
        std::string requestId = req.get_header_value(protocol::kRequestIdHeader);
        if (!text::isPrintableToken(requestId, 64)) {
            // The prefix is generated once per server object and the counter never repeats in
            // practice, so ids from different runs can be told apart. The first generated id ends
            // in "-1", since fetch_add returns the old value.
            requestId = requestPrefix_ + std::to_string(requestCounter_.fetch_add(1));
        }
        // Set before the work runs, so that error replies carry the id too.
        res.set_header(protocol::kRequestIdHeader, requestId);
        const auto steadyMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(started.time_since_epoch())
                .count();
        // The cheapest refusals come first: a call over its rate or size limit never reaches the
        // work, so it costs no parsing and no database access. Everything the work throws is
        // turned into a reply here, and the handlers for specific types must stay above the one
        // for std::exception, which would otherwise catch any type derived from it.
        try {
            if (!limiter_.allow(client, steadyMs)) {
                throw ApiError(ErrorCode::RateLimited, "too many requests; slow down");
            }
            if (req.body.size() > bodyLimit) {
                throw ApiError(ErrorCode::BodyTooLarge,
                               "the request body is over " + std::to_string(bodyLimit) + " bytes");
            }
            std::string body = work(call);
            res.status = 200;
            res.set_content(body, contentType);
        } catch (const ApiError& e) {
            setError(res, e.code(), e.what());
        } catch (const protocol::ParseError& e) {
            setError(res, ErrorCode::InvalidRequest, e.what());
        } catch (const storage::StorageError& e) {
            // The details go to the log only; the client gets a fixed text. ApiError and
            // ParseError differ in that their own messages are sent to the client.
            spdlog::error("storage failure on {}: {}", req.path, e.what());
            setError(res, ErrorCode::Unavailable, "the store is unavailable; try again");
        } catch (const std::exception& e) {
            spdlog::error("internal error on {}: {}", req.path, e.what());
            setError(res, ErrorCode::Internal, "internal error");
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // Never the headers, the body or the query: they carry tickets and tokens.
        spdlog::info("request method={} path={} status={} ms={:.2f} client={} account={} id={}",
                     req.method, req.path, res.status, ms, client,
                     call.accountId.empty() ? "-" : call.accountId, requestId);
    }

    // Throws Unauthorized when there is no bearer value; otherwise the outcome is that of
    // domain::authenticate, whose exceptions pass through to serve.
    domain::Session requireSession(const httplib::Request& req) {
        const std::string ticket = bearer(req);
        if (ticket.empty()) {
            throw ApiError(ErrorCode::Unauthorized,
                           "send the session ticket as 'Authorization: Bearer <ticket>'");
        }
        return domain::authenticate(ctx_, ticket);
    }

    // An empty configured key turns administration off altogether, so it can never be matched by
    // an empty header.
    void requireAdmin(const httplib::Request& req) const {
        if (options_.adminKey.empty()) {
            throw ApiError(ErrorCode::AdminRequired,
                           "administration is off: the server has no admin credential");
        }
        const std::string given = req.get_header_value(protocol::kAdminKeyHeader);
        // Hashing both sides gives the comparison two strings of equal length, whatever the length
        // of the given key.
        if (given.empty() || !constantTimeEquals(sha256Hex(given), sha256Hex(options_.adminKey))) {
            throw ApiError(ErrorCode::AdminRequired, "the admin credential is missing or wrong");
        }
    }

    // Routes are looked up in hash maps by exact path: one catch-all pattern per method is
    // handed to the HTTP library, whose per-route regular expressions would otherwise be tried
    // one after the other on every request.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Both maps are filled during construction and only read afterwards, which is why the worker
    // threads look routes up without a lock. Registering a path twice for the same method replaces
    // the first handler.
    void post(const char* path, Handler h) { posts_[path] = std::move(h); }
    void get(const char* path, Handler h) { gets_[path] = std::move(h); }

    // "/social/<id>/picture" -> id, or empty.
    static std::string pictureUser(const std::string& path) {
        const std::string prefix = "/social/";
        const std::string suffix = routes::kSocialPictureSuffix;
        // The "<=" demands at least one character of id and keeps prefix and suffix from
        // overlapping. With the suffix "/picture", "/social/abc/picture" has 8 + 3 + 8 = 19
        // characters, which is over 16, and the id is the 3 characters from offset 8.
        if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return {};
        }
        std::string id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
        if (id.size() > 32) return {};
        // Spelled-out ASCII ranges do not depend on the locale. A slash is refused as well, so the
        // id is always a single path segment.
        for (char ch : id) {
            const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                            (ch >= '0' && ch <= '9') || ch == '_';
            if (!ok) return {};
        }
        return id;
    }

    void refuse(const httplib::Request& req, httplib::Response& res, ErrorCode code,
                const char* message) {
        // Going through serve makes refused requests count against the rate limit, carry a request
        // id and appear in the log like any other. The lambda needs its explicit return type: with
        // only a throw in it, void would be deduced, which does not fit Work.
        serve(req, res, options_.maxBodyBytes,
              [&](Call&) -> std::string { throw ApiError(code, message); });
    }

    // Exact paths are tried before the picture pattern. HEAD is looked up among the GET routes. A
    // request that matches nothing for its own method falls through to the choice between "method
    // not allowed" and "not found".
    void dispatch(const httplib::Request& req, httplib::Response& res) {
        const bool isPost = req.method == "POST";
        const bool isGet = req.method == "GET" || req.method == "HEAD";
        if (isPost) {
            if (auto it = posts_.find(req.path); it != posts_.end()) return it->second(req, res);
        } else if (isGet) {
            if (auto it = gets_.find(req.path); it != gets_.end()) return it->second(req, res);
            if (!pictureUser(req.path).empty()) return picture(req, res);
        }
        // Looks in both maps whatever the method, so a GET on a POST-only path is answered as a
        // wrong method, while a path in neither map is answered as not found.
        const bool known =
            posts_.count(req.path) || gets_.count(req.path) || !pictureUser(req.path).empty();
        if (known) {
            return refuse(req, res, ErrorCode::MethodNotAllowed,
                          "method not allowed on this route");
        }
        refuse(req, res, ErrorCode::NotFound, "no such route");
    }

    void picture(const httplib::Request& req, httplib::Response& res);

    // A POST route acting for the session's account: fn(session, request) -> reply record.
    template <class Req, class Fn>
    void sessionRoute(const char* path, Fn fn, std::size_t limit = 0) {
        // Zero stands for the general limit, which is resolved once at registration.
        if (limit == 0) limit = options_.maxBodyBytes;
        // The stored handler outlives this call, so it captures by value. The inner lambda can
        // capture by reference because serve runs it before returning.
        post(path, [this, fn, limit](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, limit, [&](Call& call) {
                // Authentication precedes parsing: a caller without a valid session is told so
                // even if the body is malformed, and a parse error is logged with the account.
                domain::Session s = requireSession(req);
                call.accountId = s.accountId;
                const protocol::Json j = protocol::parseJson(req.body);
                // Whatever the route, a request naming another account is refused rather
                // than quietly applied to the session's own.
                if (j.is_object()) {
                    // Checks only a top-level string member; an accountId of another type is left
                    // to from_json.
                    auto it = j.find("accountId");
                    if (it != j.end() && it->is_string()) {
                        domain::requireOwnAccount(s, it->get<std::string>());
                    }
                }
                // Converts the JSON already parsed for the account check, so the body is not
                // parsed a second time.
                Req r{};
                from_json(j, r);
                return protocol::toBody(fn(s, r));
            });
        });
    }

    template <class Req, class Fn>
    void adminRoute(const char* path, Fn fn) {
        post(path, [this, fn](const httplib::Request& req, httplib::Response& res) {
            // Admin bodies may be twice the general limit: with maxBodyBytes at 1000, up to 2000
            // bytes pass this check. The payload maximum set in the constructor applies before it.
            serve(req, res, options_.maxBodyBytes * 2, [&](Call& call) {
                requireAdmin(req);
                // Set only after the credential check, so a refused attempt is logged with "-" for
                // the account.
                call.accountId = "admin";
                Req r = protocol::parseBody<Req>(req.body);
                return protocol::toBody(fn(r));
            });
        });
    }

    // A /social route acting for the social token's user.
    template <class Fn>
    void socialGet(const char* path, Fn fn) {
        get(path, [this, fn](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, options_.maxBodyBytes, [&](Call& call) {
                // Uses the social token, not a session ticket. An empty bearer value is not
                // refused here but handed on to social::authenticate.
                auto s = domain::social::authenticate(ctx_, bearer(req));
                call.accountId = "social:" + s.userId;
                return protocol::toBody(fn(s));
            });
        });
    }
    template <class Req, class Fn>
    void socialPost(const char* path, Fn fn) {
        post(path, [this, fn](const httplib::Request& req, httplib::Response& res) {
            serve(req, res, options_.maxBodyBytes, [&](Call& call) {
                auto s = domain::social::authenticate(ctx_, bearer(req));
                // The prefix keeps social users apart from ordinary account ids in the log.
                call.accountId = "social:" + s.userId;
                Req r = protocol::parseBody<Req>(req.body);
                return protocol::toBody(fn(s, r));
            });
        });
    }

    void registerRoutes();

    // Members are initialised in declaration order, whatever the initialiser list says: options_
    // must stay above limiter_ and ctx_ above verifier_, as the later ones are built from them.
    domain::Context& ctx_;
    HttpOptions options_;
    RateLimiter limiter_;
    domain::social::LocalVerifier verifier_;
    std::unique_ptr<httplib::Server> server_;
    const std::string requestPrefix_ = newHexId(4) + "-";
    // Atomic because several worker threads may draw an id at the same moment.
    std::atomic<std::uint64_t> requestCounter_{1};
    std::unordered_map<std::string, Handler> posts_;
    std::unordered_map<std::string, Handler> gets_;
    bool tls_ = false;
};

void HttpServer::Impl::registerRoutes() {
    using namespace protocol;
    using domain::Session;
    using SocialSession = domain::social::SocialSession;
    // The handlers capture this by reference and run long after the function has returned. That
    // works because the capture refers to the Context itself, which outlives them, and not to this
    // local name.
    domain::Context& ctx = ctx_;

    get(routes::kHealth, [this](const httplib::Request& req, httplib::Response& res) {
        // Needs no credential but still goes through the rate limit. It reads the schema version
        // from the store, so a StorageError there is reported as Unavailable.
        serve(req, res, options_.maxBodyBytes, [&](Call&) {
            HealthResponse h;
            h.storage = ctx_.db.kind();
            h.schemaVersion = storage::storedSchemaVersion(ctx_.db);
            h.titleId = ctx_.config.titleId;
            return toBody(h);
        });
    });

    // Login: the one API route without a session.
    post(routes::kLogin, [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, options_.maxBodyBytes, [&](Call& call) {
            auto r = parseBody<LoginRequest>(req.body);
            LoginResponse out = domain::login(ctx_, r);
            // The account is known only once login succeeds; a failed attempt is logged with "-".
            call.accountId = out.accountId;
            return toBody(out);
        });
    });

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
        domain::requireOwnAccount(s, r.accountId);
        return domain::accountInfo(ctx, s);
    });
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
    // The session only admits the caller here; the global board does not depend on who asks, so it
    // is not passed on.
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardGlobal,
        [&ctx](const Session&, const auto& r) { return domain::globalBoard(ctx, r); });
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardAround,
        [&ctx](const Session& s, const auto& r) { return domain::aroundBoard(ctx, s, r); });
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardFriends,
        [&ctx](const Session& s, const auto& r) { return domain::friendsBoard(ctx, s, r, false); });
    // Same function as the route above; the final flag alone selects the board around the player.
    sessionRoute<LeaderboardRequest>(
        routes::kLeaderboardFriendsAround,
        [&ctx](const Session& s, const auto& r) { return domain::friendsBoard(ctx, s, r, true); });

    sessionRoute<GetTitleDataRequest>(routes::kGetTitleData, [&ctx](const Session&, const auto& r) {
        return domain::getTitleData(ctx, r);
    });

    sessionRoute<AnalyticsBatchRequest>(
        routes::kAnalyticsEvents,
        [&ctx](const Session& s, const auto& r) { return domain::ingestEvents(ctx, s, r); });
    // Passes its own size limit in place of the general one. The constructor raises the library's
    // payload maximum to at least this value, without which larger reports would be refused before
    // reaching the route.
    sessionRoute<SubmitReportRequest>(
        routes::kSubmitReport,
        [&ctx](const Session& s, const auto& r) { return domain::submitReport(ctx, s, r); },
        protocol::kReportBodyMaxBytes);

    // setTitleData relies on its caller for the admin check, which adminRoute makes before parsing
    // the body.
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
    adminRoute<CreateSocialUserRequest>(routes::kAdminCreateSocialUser, [&ctx](const auto& r) {
        return domain::social::createTestUser(ctx, r);
    });
    adminRoute<AddSocialFriendRequest>(routes::kAdminAddSocialFriend, [&ctx](const auto& r) {
        domain::social::addFriend(ctx, r);
        return EmptyResponse{};
    });

    // The social-network stand-in.
    get(routes::kSocialTestUsers, [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, options_.maxBodyBytes,
              [&](Call&) { return toBody(domain::social::listTestUsers(ctx_)); });
    });
    // Registered with post directly, since the caller has no social token yet; the log gets the
    // user id from the result.
    post(routes::kSocialLogin, [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, options_.maxBodyBytes, [&](Call& call) {
            auto r = parseBody<SocialLoginRequest>(req.body);
            auto out = domain::social::login(ctx_, r);
            call.accountId = "social:" + out.userId;
            return toBody(out);
        });
    });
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

    // Registered for the other methods too, so that a PUT on a known path gets the JSON refusal
    // from dispatch and a log line. HEAD needs no entry because the library sends it to the GET
    // handlers.
    const Handler all = [this](const httplib::Request& req, httplib::Response& res) {
        dispatch(req, res);
    };
    server_->Get(".*", all);
    server_->Post(".*", all);
    server_->Put(".*", all);
    server_->Patch(".*", all);
    server_->Delete(".*", all);
    server_->Options(".*", all);
}

// Reached only from dispatch, which has already checked that the path yields a non-empty id; the
// id is extracted again here. Errors are still JSON, as the SVG type applies only to a successful
// reply.
void HttpServer::Impl::picture(const httplib::Request& req, httplib::Response& res) {
    serve(
        req, res, options_.maxBodyBytes,
        [&](Call&) {
            auto svg = domain::social::pictureSvg(ctx_, pictureUser(req.path));
            if (!svg) throw ApiError(ErrorCode::NotFound, "no such social user");
            // Set only once the picture exists, so a "not found" reply does not carry the one-day
            // (86400 seconds) cache lifetime.
            res.set_header("Cache-Control", "public, max-age=86400");
            return *svg;
        },
        "image/svg+xml");
}

// Does all the setup, so a bad certificate or key throws here, before any port is bound.
HttpServer::HttpServer(domain::Context& ctx, HttpOptions options)
    : impl_(std::make_unique<Impl>(ctx, std::move(options))) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
HttpServer::~HttpServer() = default;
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
