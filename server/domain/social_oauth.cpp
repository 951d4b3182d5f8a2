/*
 * Runs the two halves of a code sign-in. A request passes authorizeProblem, then issueCode trades
 * a password for a code that redirectWith can carry back to the client, and exchangeCode turns
 * that code and its PKCE verifier into an access token. The halves share only the
 * social_auth_codes table, where issueCode leaves the request's client id, redirect address and
 * challenge for exchangeCode to compare. Codes and tokens are stored as SHA-256 hashes, so their
 * plain text exists only in the returned values.
 */
#include "server/domain/social_oauth.h"

#include "protocol/protocol.h"
#include "server/core/crypto.h"
#include "server/core/text.h"

namespace server::domain::social {

using storage::Connection;
using storage::Row;

namespace {

// The end is exclusive: a code issued at 1,000 ms can be exchanged at 120,999 but not at 121,000.
constexpr std::int64_t kCodeLifetimeMs = 120'000;

// RFC 7636: 43..128 of [A-Za-z0-9-._~] (a verifier), and a challenge is 43 of base64url.
bool isPkceText(const std::string& s, std::size_t min, std::size_t max) {
    if (s.size() < min || s.size() > max) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (!ok) return false;
    }
    return true;
}

// Five digits at most, so the std::stoi that follows cannot overflow: the largest input is 99999,
// which the port range check then refuses.
bool isDigits(std::string_view s) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string urlEncode(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned char: with a signed char, a byte from 0x80 up would be negative and c >> 4
    // would index before kHex. Byte 0xE9 becomes %E9.
    for (unsigned char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    return out;
}

}  // namespace

bool isLoopbackRedirect(const std::string& uri) {
    if (uri.size() > 512) return false;
    std::string_view rest = uri;
    for (const char* host : {"http://127.0.0.1:", "http://[::1]:"}) {
        const std::string_view prefix = host;
        if (rest.substr(0, prefix.size()) != prefix) continue;
        rest.remove_prefix(prefix.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !isDigits(rest.substr(0, slash))) return false;
        const int port = std::stoi(std::string(rest.substr(0, slash)));
        if (port < 1 || port > 65535) return false;
        // A '#' would start a fragment, and the parameters redirectWith appends would land inside
        // it and never reach the client's listener.
        for (char c : rest.substr(slash)) {
            const auto u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u >= 0x7f || c == '#' || c == '\\' || c == '"' || c == '<' ||
                c == '>') {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::optional<std::string> authorizeProblem(const std::string& responseType,
                                            const std::string& challengeMethod,
                                            const AuthorizeParams& p) {
    // Tested first, because the other problems say nothing about whether the address itself is
    // acceptable.
    if (!isLoopbackRedirect(p.redirectUri)) {
        return "redirect_uri must be a loopback address: http://127.0.0.1:<port>/<path> or "
               "http://[::1]:<port>/<path>";
    }
    if (responseType != "code") return "response_type must be code";
    if (!text::isPrintableToken(p.clientId, 64)) return "client_id is missing or not valid";
    if (p.state.empty() || p.state.size() > 512 || !text::isPrintableToken(p.state, 512)) {
        return "state is missing or not valid";
    }
    if (challengeMethod != "S256") return "code_challenge_method must be S256";
    // A SHA-256 digest is 32 bytes, or 256 bits; at 6 bits a character that takes 43 base64url
    // characters without padding.
    if (!isPkceText(p.codeChallenge, 43, 43))
        return "code_challenge must be 43 base64url characters";
    return std::nullopt;
}

std::string redirectWith(const std::string& uri, const std::string& first,
                         const std::string& firstValue, const std::string& state) {
    // An address that already has a query is extended: /cb?x=1 becomes /cb?x=1&code=...&state=....
    // The name in first is not encoded, so it must already be plain query text.
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + first + "=" +
           urlEncode(firstValue) + "&state=" + urlEncode(state);
}

// Stores p as given, so the caller must have run authorizeProblem on it beforehand.
std::optional<std::string> issueCode(Context& ctx, const AuthorizeParams& p,
                                     const std::string& userId, const std::string& password) {
    if (!text::isKey(userId, 32, false) || password.empty() || password.size() > 256) {
        return std::nullopt;
    }
    Row row;
    const bool found = ctx.db.readOne([&](Connection& c) {
        return c.queryOne("SELECT password_hash FROM social_users WHERE id = ?", {userId}, row);
    });
    // An unknown user costs the same hash as a known one, so timing tells nothing.
    const std::string stored = found ? row.text(0) : hashPassword("not a user");
    if (!verifyPassword(password, stored) || !found) return std::nullopt;
    const std::string code = newSecretToken();
    const std::int64_t now = ctx.clock.nowMs();
    ctx.db.write([&](Connection& c) {
        // Each new code clears out the expired ones, so abandoned sign-ins do not pile up. The <=
        // matches the strict < in exchangeCode: no code still usable is deleted.
        c.execute("DELETE FROM social_auth_codes WHERE expires_at <= ?", {now});
        c.execute(
            "INSERT INTO social_auth_codes (code_hash, user_id, client_id, redirect_uri, "
            "code_challenge, expires_at) VALUES (?, ?, ?, ?, ?, ?)",
            {sha256Hex(code), userId, p.clientId, p.redirectUri, p.codeChallenge,
             now + kCodeLifetimeMs});
    });
    return code;
}

std::optional<TokenGrant> exchangeCode(Context& ctx, const std::string& code,
                                       const std::string& clientId, const std::string& redirectUri,
                                       const std::string& codeVerifier) {
    if (code.empty() || code.size() > 256) return std::nullopt;
    const std::int64_t now = ctx.clock.nowMs();
    std::optional<TokenGrant> grant;
    ctx.db.write([&](Connection& c) {
        Row row;
        if (!c.queryOne("SELECT user_id, client_id, redirect_uri, code_challenge, expires_at FROM "
                        "social_auth_codes WHERE code_hash = ?",
                        {sha256Hex(code)}, row)) {
            return;
        }
        // Spent by this attempt whatever its outcome: a code is tried once.
        c.execute("DELETE FROM social_auth_codes WHERE code_hash = ?", {sha256Hex(code)});
        // The stored challenge is compared with the hash of the verifier, which proves that the
        // caller began this sign-in. The length check comes before the hashing, so an oversized
        // verifier is never hashed.
        const bool matches = now < row.integer(4) && row.text(1) == clientId &&
                             row.text(2) == redirectUri && isPkceText(codeVerifier, 43, 128) &&
                             constantTimeEquals(base64UrlSha256(codeVerifier), row.text(3));
        // Returns instead of throwing, so that the deletion above stands and the failed attempt
        // still uses up the code.
        if (!matches) return;
        TokenGrant g;
        g.accessToken = newSecretToken();
        g.userId = row.text(0);
        // The configuration holds milliseconds and the grant reports whole seconds, rounded down:
        // 5,400,500 gives 5400.
        g.expiresInSeconds = ctx.config.socialTokenTtlMs / 1000;
        const protocol::Json perms = protocol::Json::array(
            {protocol::kSocialPermissionPublicProfile, protocol::kSocialPermissionUserFriends});
        c.execute("DELETE FROM social_tokens WHERE user_id = ? AND expires_at <= ?",
                  {g.userId, now});
        c.execute(
            "INSERT INTO social_tokens (token_hash, user_id, permissions, created_at, "
            "expires_at) VALUES (?, ?, ?, ?, ?)",
            {sha256Hex(g.accessToken), g.userId, perms.dump(), now,
             now + ctx.config.socialTokenTtlMs});
        // Set last, so every earlier return leaves grant empty and the caller sees nullopt.
        grant = std::move(g);
    });
    return grant;
}

}  // namespace server::domain::social
