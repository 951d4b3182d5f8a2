/*
 * Runs a small social network on the server's own tables: users, friendships, tokens, scores, app
 * requests and shares. A client call first turns its access token into a SocialSession through
 * authenticate; the functions taking that session rely on its user id and do not look at the token
 * again. Checks that need no stored data come before the store is opened, while those that depend
 * on rows, such as friendship, run inside the same write as the insert they guard. LocalVerifier
 * chains authenticate and me to answer account linking.
 */
#include "server/domain/social.h"

#include <array>

#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/core/text.h"

namespace server::domain::social {

using protocol::ErrorCode;
using protocol::Json;
using storage::Connection;
using storage::Row;

namespace {

bool isUserId(const std::string& id) {
    return text::isKey(id, 32, false);
}

void checkText(const std::string& what, const std::string& v, std::size_t max) {
    if (v.size() > max) throw ApiError(ErrorCode::LimitExceeded, what + " is too long");
    if (!text::isCleanText(v)) throw ApiError(ErrorCode::InvalidRequest, what + " must be UTF-8");
}

// The first character of the name (a whole UTF-8 sequence), upper-cased when ASCII.
std::string initialOf(const std::string& name) {
    if (name.empty()) return "?";
    const auto c = static_cast<unsigned char>(name[0]);
    // The lead byte tells the length of the sequence: 0xC3, the start of "é", masked with 0xE0
    // gives 0xC0, so 2 bytes are taken. Cutting after one byte would leave invalid UTF-8 in the
    // picture.
    std::size_t len = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : 4;
    std::string first = name.substr(0, std::min(len, name.size()));
    // Only a single-byte letter is changed; "é" stays lower case.
    if (first.size() == 1 && first[0] >= 'a' && first[0] <= 'z') first[0] -= 'a' - 'A';
    return first;
}

}  // namespace

// Built from the configured public address on each call and not stored with the user, so a changed
// publicUrl applies to existing users too. It does not check that the user exists.
std::string pictureUrl(const Context& ctx, const std::string& userId) {
    return ctx.config.publicUrl + "/social/" + userId + "/picture";
}

protocol::SocialUser createTestUser(Context& ctx, const protocol::CreateSocialUserRequest& req) {
    const std::string name = text::trim(req.name);
    // Length is measured in bytes after trimming, so a name of spaces only counts as empty. Line
    // breaks and tabs are refused separately, since the name must stay on one line.
    if (name.empty() || name.size() > 64 || !text::isCleanText(name) ||
        name.find_first_of("\r\n\t") != std::string::npos) {
        throw ApiError(ErrorCode::InvalidRequest, "name must be 1 to 64 bytes of text");
    }
    if (req.password.size() < 8 || req.password.size() > 128) {
        throw ApiError(ErrorCode::InvalidRequest, "password must be 8 to 128 bytes");
    }
    const std::string id = newDecimalId(15);
    // Hashed before the write begins, so the work is not done while the transaction is open. Only
    // the hash reaches the table.
    const std::string hash = hashPassword(req.password);
    ctx.db.write([&](Connection& c) {
        c.execute(
            "INSERT INTO social_users (id, name, created_at, password_hash) VALUES (?, ?, ?, ?)",
            {id, name, ctx.clock.nowMs(), hash});
    });
    return {id, name, pictureUrl(ctx, id)};
}

void addFriend(Context& ctx, const protocol::AddSocialFriendRequest& req) {
    // The ids must differ for the count below to work: one id given twice would match a single row
    // and be reported as an unknown user.
    if (!isUserId(req.userId) || !isUserId(req.friendUserId) || req.userId == req.friendUserId) {
        throw ApiError(ErrorCode::InvalidRequest, "give two different user ids");
    }
    ctx.db.write([&](Connection& c) {
        Row row;
        c.queryOne("SELECT COUNT(*) FROM social_users WHERE id = ? OR id = ?",
                   {req.userId, req.friendUserId}, row);
        // Two matches mean that both users exist. The message does not say which one is missing.
        if (row.integer(0) != 2) throw ApiError(ErrorCode::NotFound, "no such social user");
        const std::int64_t now = ctx.clock.nowMs();
        // A friendship is stored as two rows, one for each direction, because friendsWhoPlay and
        // appRequest look it up by user_id alone. Adding it again changes nothing and keeps the
        // first created_at.
        for (const auto& [a, b] :
             {std::pair{req.userId, req.friendUserId}, std::pair{req.friendUserId, req.userId}}) {
            c.execute(
                "INSERT INTO social_friends (user_id, friend_id, created_at) VALUES (?, ?, ?) "
                "ON CONFLICT (user_id, friend_id) DO NOTHING",
                {a, b, now});
        }
    });
}

protocol::SocialUsersResponse listTestUsers(Context& ctx) {
    return ctx.db.read([&](Connection& c) {
        protocol::SocialUsersResponse res;
        for (const Row& r :
             c.query("SELECT id, name FROM social_users ORDER BY created_at, id LIMIT 1000")) {
            res.data.push_back({r.text(0), r.text(1), pictureUrl(ctx, r.text(0))});
        }
        return res;
    });
}

// The table is keyed by the token's SHA-256, so the presented token is hashed for the lookup. The
// length bound comes first and keeps huge inputs from being hashed.
SocialSession authenticate(Context& ctx, const std::string& accessToken) {
    if (accessToken.empty() || accessToken.size() > 256) {
        throw ApiError(ErrorCode::InvalidSocialToken, "a social access token is required");
    }
    Row row;
    const bool found = ctx.db.readOne([&](Connection& c) {
        return c.queryOne("SELECT user_id, expires_at FROM social_tokens WHERE token_hash = ?",
                          {sha256Hex(accessToken)}, row);
    });
    // `found` must be tested first, as the row holds an expiry only after a match. A token is
    // already expired at the very millisecond of expires_at. Unknown and expired tokens get the
    // same answer.
    if (!found || ctx.clock.nowMs() >= row.integer(1)) {
        throw ApiError(ErrorCode::InvalidSocialToken,
                       "the social access token is unknown or expired");
    }
    return {row.text(0)};
}

protocol::SocialUser me(Context& ctx, const SocialSession& s) {
    return ctx.db.read([&](Connection& c) {
        Row row;
        // A token can still be valid when its user's row is gone. That case uses the same error
        // code as a bad token, so callers need to handle only one.
        if (!c.queryOne("SELECT id, name FROM social_users WHERE id = ?", {s.userId}, row)) {
            throw ApiError(ErrorCode::InvalidSocialToken, "the social user no longer exists");
        }
        return protocol::SocialUser{row.text(0), row.text(1), pictureUrl(ctx, row.text(0))};
    });
}

// Lists friends with a social link to this title. EXISTS instead of a join on the links keeps a
// friend from appearing once per link.
protocol::SocialUsersResponse friendsWhoPlay(Context& ctx, const SocialSession& s) {
    return ctx.db.read([&](Connection& c) {
        protocol::SocialUsersResponse res;
        for (const Row& r :
             c.query("SELECT u.id, u.name FROM social_friends f JOIN social_users u ON u.id = "
                     "f.friend_id WHERE f.user_id = ? AND EXISTS (SELECT 1 FROM social_links l "
                     "WHERE l.social_user_id = u.id AND l.title_id = ?) ORDER BY u.name, u.id",
                     {s.userId, ctx.config.titleId})) {
            res.data.push_back({r.text(0), r.text(1), pictureUrl(ctx, r.text(0))});
        }
        return res;
    });
}

// Keeps one score per user, and the latest post replaces it even when it is lower; this is not a
// best score.
void postScore(Context& ctx, const SocialSession& s, const protocol::SocialPostScoreRequest& req) {
    ctx.db.write([&](Connection& c) {
        c.execute(
            "INSERT INTO social_scores (user_id, score, updated_at) VALUES (?, ?, ?) "
            "ON CONFLICT (user_id) DO UPDATE SET score = excluded.score, "
            "updated_at = excluded.updated_at",
            {s.userId, req.score, ctx.clock.nowMs()});
    });
}

protocol::SocialAppRequestResponse appRequest(Context& ctx, const SocialSession& s,
                                              const protocol::SocialAppRequest& req) {
    checkText("message", req.message, 1024);
    checkText("title", req.title, 256);
    if (req.to.size() > 50) throw ApiError(ErrorCode::LimitExceeded, "at most 50 recipients");
    for (const auto& id : req.to) {
        if (!isUserId(id)) throw ApiError(ErrorCode::InvalidRequest, "bad recipient id");
    }
    // The id is made before the write so that the row and the response carry the same one.
    protocol::SocialAppRequestResponse res{newHexId(8), req.to};
    ctx.db.write([&](Connection& c) {
        // Recipients must be the sender's friends, as on a real network.
        for (const auto& id : req.to) {
            Row row;
            // Each recipient is checked before the insert, so one who is not a friend refuses the
            // request as a whole and nothing is stored for the others.
            if (!c.queryOne("SELECT 1 FROM social_friends WHERE user_id = ? AND friend_id = ?",
                            {s.userId, id}, row)) {
                throw ApiError(ErrorCode::Forbidden, "app requests go to friends only");
            }
        }
        // All recipients go into a single row as a JSON array of ids, in the order given.
        Json to = req.to;
        c.execute(
            "INSERT INTO social_app_requests (id, from_user_id, message, title, to_json, "
            "created_at) VALUES (?, ?, ?, ?, ?, ?)",
            {res.requestId, s.userId, req.message, req.title, to.dump(), ctx.clock.nowMs()});
    });
    return res;
}

protocol::SocialShareResponse share(Context& ctx, const SocialSession& s,
                                    const protocol::SocialShareRequest& req) {
    if (!text::isHttpUrl(req.url, 2048)) {
        throw ApiError(ErrorCode::InvalidRequest, "url must be an http(s) address");
    }
    // The image is optional: an empty address skips the check and is stored as it is, while `url`
    // is required.
    if (!req.imageUrl.empty() && !text::isHttpUrl(req.imageUrl, 2048)) {
        throw ApiError(ErrorCode::InvalidRequest, "imageUrl must be an http(s) address");
    }
    checkText("title", req.title, 256);
    checkText("description", req.description, 2048);
    protocol::SocialShareResponse res{newHexId(8)};
    ctx.db.write([&](Connection& c) {
        c.execute(
            "INSERT INTO social_shares (id, user_id, url, title, description, image_url, "
            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {res.postId, s.userId, req.url, req.title, req.description, req.imageUrl,
             ctx.clock.nowMs()});
    });
    return res;
}

std::optional<std::string> pictureSvg(Context& ctx, const std::string& userId) {
    // A malformed id gets the same nullopt as an unknown one, without a read of the store.
    if (!isUserId(userId)) return std::nullopt;
    Row row;
    const bool found = ctx.db.readOne([&](Connection& c) {
        return c.queryOne("SELECT name FROM social_users WHERE id = ?", {userId}, row);
    });
    if (!found) return std::nullopt;
    static constexpr std::array<const char*, 8> kColours{
        "#F4A261", "#E76F51", "#2A9D8F", "#E9C46A", "#8AB17D", "#6D597A", "#4D96FF", "#FF6B9A"};
    const std::string hash = sha256Hex(userId);
    // Uses the character code of the first hex digit, not its numeric value: '3' has code 51, and
    // 51 % 8 = 3 picks the fourth colour. As it depends only on the user id, the colour survives a
    // change of name; reordering the list would recolour existing users.
    const char* colour = kColours[static_cast<std::size_t>(hash[0]) % kColours.size()];
    // Escaped because a name may start with a character such as "<" or "&", which would break the
    // SVG. The initial is cut out first; the other way round, the cut could keep only the "&" of
    // an escape sequence.
    const std::string initial = text::escapeMarkup(initialOf(row.text(0)));
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
           "viewBox=\"0 0 512 512\">"
           "<rect width=\"512\" height=\"512\" fill=\"#FFF8EE\"/>"
           "<circle cx=\"256\" cy=\"256\" r=\"240\" fill=\"" +
           std::string(colour) +
           "\"/>"
           "<text x=\"256\" y=\"256\" dy=\"0.35em\" text-anchor=\"middle\" "
           "font-family=\"Quicksand, DejaVu Sans, sans-serif\" font-size=\"260\" "
           "font-weight=\"bold\" fill=\"#FFFFFF\">" +
           initial + "</text></svg>\n";
}

std::optional<protocol::SocialInfo> LocalVerifier::verify(const std::string& accessToken) {
    // With the stand-in off no token of it counts, including ones issued while it was on.
    if (!ctx_.config.socialStandIn) return std::nullopt;
    // authenticate and me report a bad token or a vanished user by throwing ApiError, whereas this
    // interface answers nullopt. Other exceptions pass through, so a failure of another kind is
    // not mistaken for a bad token.
    try {
        SocialSession s = authenticate(ctx_, accessToken);
        protocol::SocialUser u = me(ctx_, s);
        return protocol::SocialInfo{u.id, u.name};
    } catch (const ApiError&) {
        return std::nullopt;
    }
}

}  // namespace server::domain::social
