/*
 * Makes the random proof values of a login and the text forms they travel in. makePkce() encodes
 * kernel random bytes as base64url and hashes the verifier's text into the challenge. A failing
 * random source or hash throws, so it never returns half-filled values.
 */
#include "services/social/pkce.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include <openssl/evp.h>

namespace services {

namespace {

std::string randomBytes(std::size_t size) {
    std::string out(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        // May deliver fewer bytes than asked for, so `got` moves on and the rest is requested
        // again; a call interrupted by a signal is simply repeated.
        const ssize_t n = ::getrandom(out.data() + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

std::string base64Url(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for inputs under two bytes. For 32
    // bytes, ten full groups give 40 characters and the two bytes left over give three more: 43,
    // without padding.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::string pkceChallenge(std::string_view verifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    // Hashes the verifier's characters, not the 32 bytes behind them, since the server repeats
    // this on the text it receives.
    if (EVP_Digest(verifier.data(), verifier.size(), digest.data(), &size, EVP_sha256(), nullptr) !=
        1)
        throw std::runtime_error("SHA-256 failed");
    return base64Url(std::string_view(reinterpret_cast<const char*>(digest.data()), size));
}

Pkce makePkce() {
    Pkce p;
    p.verifier = base64Url(randomBytes(32));
    p.challenge = pkceChallenge(p.verifier);
    p.state = base64Url(randomBytes(16));
    return p;
}

std::string formEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 cannot become a negative table index. '/' is 0x2F: 2 and 15
    // pick "%2F".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace services
