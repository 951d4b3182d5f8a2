/*
 * Runs a whole server inside the test process and talks to it over real HTTP. A TestStore supplies
 * the database URL, the TestServer constructor starts an instance on it and then connects a
 * client, and the plain request helpers end in toReply, which hands back any HTTP status.
 * Ready-made steps build on these: player sets up an account, and socialToken goes from signIn's
 * code through exchange to an access token, both throwing on an unexpected status. The store must
 * outlive the server, because its destructor removes the directory that holds the SQLite file.
 */
#include "tests/server/support/test_server.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "server/core/crypto.h"
#include "tests/server/support/postgres.h"

namespace server::testing {

namespace {
// The server ends connections it refuses; a client still writing must get an error, not a
// SIGPIPE that ends the whole test binary.
const bool kPipeIgnored = [] {
    ::signal(SIGPIPE, SIG_IGN);
    // The value itself is unused; initialising the constant is what makes the call run before the
    // tests.
    return true;
}();
}  // namespace

using protocol::Json;

// Each level is checked before it is indexed, because operator[] on a const JSON object must not
// be given a missing key. Any other shape yields an empty string.
std::string Reply::code() const {
    if (json.is_object() && json.contains("error") && json["error"].is_object() &&
        json["error"].contains("code") && json["error"]["code"].is_string()) {
        return json["error"]["code"].get<std::string>();
    }
    return {};
}

TestStore::TestStore(Store store) {
    static std::atomic<int> counter{0};
    // Memory-backed when the machine has it: the tests check behaviour, not the disk's fsync.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id separates test programs running side by side, and the counter separates
    // stores within one program.
    dir_ = (base / ("zoo-server-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1))))
               .string();
    std::filesystem::create_directories(dir_);
    // When no PostgreSQL schema can be had, url_ stays empty, which is what available() tests, and
    // whyNot_ holds the reason.
    if (store == Store::Sqlite) {
        url_ = dir_ + "/server.db";
    } else if (auto url = freshPostgresSchema(whyNot_)) {
        url_ = *url;
    }
}

TestStore::~TestStore() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

TestServer::TestServer(const std::string& storeUrl,
                       const std::function<void(runtime::Settings&)>& tweak) {
    spdlog::set_level(spdlog::level::warn);
    runtime::Settings s;
    s.address = "127.0.0.1";
    // Port 0 lets the system choose a free port, so parallel test programs do not collide.
    s.port = 0;
    s.database = storeUrl;
    s.dbConnections = 4;
    s.domain.titleId = kTitle;
    s.http.adminKey = kAdminKey;
    s.http.rateLimitPerSecond = 0;
    s.http.threads = 8;
    s.domain.socialStandIn = true;
    // Runs after the defaults above, so a test can override any of them, and before the instance
    // exists.
    if (tweak) tweak(s);
    // The clock member is declared before instance_, so it is built earlier and destroyed later
    // than the server using it.
    instance_ = std::make_unique<runtime::ServerInstance>(s, clock);
    instance_->start();
    // The real port is known only once start() has returned, so the client must come after it.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", instance_->port());
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
    client_->set_read_timeout(30);
}

TestServer::~TestServer() {
    // Drops the kept-alive connection first, so the server does not stop with this client still
    // attached.
    client_.reset();
    instance_->stop();
}

namespace {

Reply toReply(const httplib::Result& res) {
    Reply r;
    // Only a missing reply throws; a 4xx or 5xx answer is a normal result that tests inspect.
    if (!res) throw std::runtime_error("HTTP request failed: " + httplib::to_string(res.error()));
    r.status = res->status;
    r.raw = res->body;
    // With exceptions off, a body that is not JSON comes back as "discarded", which the next line
    // turns into null.
    r.json = Json::parse(r.raw, nullptr, false);
    if (r.json.is_discarded()) r.json = nullptr;
    return r;
}

}  // namespace

Reply TestServer::post(const std::string& path, const Json& body, const std::string& ticket) {
    httplib::Headers headers;
    // An empty ticket sends no Authorization header at all, which lets tests make unauthenticated
    // calls.
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    return postRaw(path, body.dump(), headers);
}

Reply TestServer::postRaw(const std::string& path, const std::string& body,
                          const httplib::Headers& headers) {
    return toReply(client_->Post(path.c_str(), headers, body, "application/json"));
}

Reply TestServer::get(const std::string& path, const std::string& bearerToken) {
    httplib::Headers headers;
    if (!bearerToken.empty()) headers.emplace("Authorization", "Bearer " + bearerToken);
    return toReply(client_->Get(path.c_str(), headers));
}

Reply TestServer::admin(const std::string& path, const Json& body) {
    return postRaw(path, body.dump(), {{"X-Admin-Key", kAdminKey}});
}

Reply TestServer::social(const std::string& path, const std::string& token, const Json* body) {
    // The pointer chooses the method: a body means POST, null means GET.
    if (body) return post(path, *body, token);
    return get(path, token);
}

protocol::LoginResponse TestServer::login(const std::string& deviceId, bool create) {
    Reply r = post(protocol::routes::kLogin,
                   {{"titleId", kTitle}, {"identityId", deviceId}, {"createAccount", create}});
    if (r.status != 200) throw std::runtime_error("login failed: " + r.raw);
    return as<protocol::LoginResponse>(r);
}

// Logs in first because both updates need the session ticket. An empty name skips the display name
// step. The response returned is the one from the login, before either update.
protocol::LoginResponse TestServer::player(const std::string& deviceId, const std::string& name,
                                           int fans) {
    auto login = this->login(deviceId);
    if (!name.empty()) {
        Reply r = post(protocol::routes::kUpdateDisplayName, {{"displayName", name}},
                       login.sessionTicket);
        if (r.status != 200) throw std::runtime_error("display name failed: " + r.raw);
    }
    Reply r = post(protocol::routes::kUpdateStatistics,
                   {{"statistics", Json::array({{{"name", "TotalFans"}, {"value", fans}}})}},
                   login.sessionTicket);
    if (r.status != 200) throw std::runtime_error("statistics failed: " + r.raw);
    return login;
}

std::string formEncode(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char is not allowed in isalnum and would give a wrong
    // index after the shift.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // The high and low four bits each pick a hex digit: ':' is 0x3A, giving "%3A".
            out += {'%', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    return out;
}

std::string TestServer::socialUser(const std::string& name) {
    // The shared password is what lets socialToken sign in later from the id alone.
    Reply r = admin(protocol::routes::kAdminCreateSocialUser,
                    {{"name", name}, {"password", kSocialPassword}});
    if (r.status != 200) throw std::runtime_error("social user failed: " + r.raw);
    return r.json["id"].get<std::string>();
}

std::string TestServer::socialToken(const std::string& userId) {
    const SignIn in = signIn(userId, kSocialPassword);
    if (in.code.empty()) throw std::runtime_error("social sign-in failed: " + in.page);
    Reply r = exchange(in.code, in.verifier);
    if (r.status != 200) throw std::runtime_error("social token failed: " + r.raw);
    return r.json["access_token"].get<std::string>();
}

TestServer::SignIn TestServer::signIn(const std::string& userId, const std::string& password,
                                      const std::string& decision) {
    SignIn in;
    // 43 characters is the shortest verifier PKCE allows, so the prefix alone meets the minimum
    // for any user id. The challenge sent below is its hash; exchange must later present this same
    // verifier.
    in.verifier = std::string(43, 'v') + userId;
    const std::string form = "response_type=code&client_id=" + std::string(kSocialClient) +
                             "&redirect_uri=" + formEncode(kSocialRedirect) +
                             "&state=st4te&code_challenge=" + base64UrlSha256(in.verifier) +
                             "&code_challenge_method=S256&user_id=" + userId +
                             "&password=" + formEncode(password) + "&decision=" + decision;
    auto res = client_->Post(protocol::routes::kSocialAuthorize, form,
                             "application/x-www-form-urlencoded");
    if (!res) throw std::runtime_error("no reply from the consent page");
    in.status = res->status;
    in.page = res->body;
    // The client does not follow redirects by default, so the Location header can be read here.
    in.location = res->get_header_value("Location");
    const std::string key = "code=";
    if (auto at = in.location.find(key); at != std::string::npos) {
        // "?code=abc&state=st4te" gives "abc". Without a following '&' the count wraps to a huge
        // number and substr takes the rest. When there is no code, in.code stays empty, which
        // socialToken treats as failure.
        in.code = in.location.substr(at + key.size(), in.location.find('&', at) - at - key.size());
    }
    return in;
}

// The defaults match what signIn sent; passing another redirect, client or verifier tests a
// mismatched exchange. The code and verifier go into the form unescaped.
Reply TestServer::exchange(const std::string& code, const std::string& verifier,
                           const std::string& redirect, const std::string& clientId) {
    const std::string form = "grant_type=authorization_code&code=" + code +
                             "&redirect_uri=" + formEncode(redirect) + "&client_id=" + clientId +
                             "&code_verifier=" + verifier;
    return toReply(
        client_->Post(protocol::routes::kSocialToken, form, "application/x-www-form-urlencoded"));
}

}  // namespace server::testing
