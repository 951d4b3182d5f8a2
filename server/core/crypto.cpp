/*
 * Supplies random bytes and the tokens and ids made from them, SHA-256 digests, base64 in both
 * directions, and password hashes for storage. Every random value starts in secureRandom, and raw
 * bytes become text through hex or base64Encode. hashPassword writes its round count and salt into
 * the string it returns, and verifyPassword reads them back to derive the hash again, so the two
 * must agree on that layout. The functions share no mutable state.
 */
#include "server/core/crypto.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include <openssl/evp.h>

namespace server {

void secureRandom(void* out, std::size_t size) {
    auto* p = static_cast<unsigned char*>(out);
    while (size > 0) {
        // getrandom may deliver fewer bytes than asked, so the loop moves on by what arrived and
        // asks for the rest. A call interrupted by a signal delivered nothing and is simply
        // repeated.
        ssize_t got = ::getrandom(p, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        p += got;
        size -= static_cast<std::size_t>(got);
    }
}

namespace {

// Writes the high half of each byte first, so 0xAF gives "af" or "AF" depending on `digits`, which
// must hold 16 characters.
std::string hex(const unsigned char* data, std::size_t size, const char* digits) {
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 0x0f];
    }
    return out;
}

constexpr const char* kLowerHex = "0123456789abcdef";
constexpr const char* kUpperHex = "0123456789ABCDEF";
constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string newSecretToken() {
    std::array<unsigned char, 32> bytes{};
    secureRandom(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size(), kLowerHex);
}

std::string newHexId(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    secureRandom(raw.data(), raw.size());
    return hex(raw.data(), raw.size(), kUpperHex);
}

std::string newDecimalId(std::size_t digits) {
    std::string out;
    out.reserve(digits);
    while (out.size() < digits) {
        unsigned char b = 0;
        secureRandom(&b, 1);
        // Bytes 0 to 249 yield each digit 25 times; 250 to 255 would yield 0 to 5 once more.
        if (b >= 250) continue;  // keep the digits uniform
        char d = static_cast<char>('0' + b % 10);
        // Dropping a leading zero and drawing again leaves the first digit uniform over 1 to 9.
        if (out.empty() && d == '0') continue;
        out.push_back(d);
    }
    return out;
}

std::string sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), md.data(), &len, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("sha256 failed");
    }
    // The buffer has room for the largest digest, so only the `len` bytes actually written are
    // converted.
    return hex(md.data(), len, kLowerHex);
}

bool constantTimeEquals(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Differences pile up in `diff` instead of ending the loop, so the running time does not
        // tell where the first mismatch is.
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

std::string base64Encode(const std::vector<std::uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic
    // from wrapping on inputs shorter than two bytes.
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(kBase64[(n >> 6) & 63]);
        out.push_back(kBase64[n & 63]);
    }
    if (i + 1 == data.size()) {
        std::uint32_t n = data[i] << 16;
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out += "==";
    } else if (i + 2 == data.size()) {
        // Two bytes are left over. "Ma" is 0x4D61, giving n = 0x4D6100 and the indexes 19, 22 and
        // 4, so the output is "TWE=".
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8);
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(kBase64[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    // One character beyond a multiple of four carries only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+') {
            v = 62;
        } else if (c == '/') {
            v = 63;
        } else {
            return std::nullopt;
        }
        // Old bits may shift out of the top of `acc`, which is harmless because only the lowest
        // `bits` bits are still unread. For "TWE=" the three characters give 18 bits: two bytes
        // come out and the last 2 bits are dropped.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    return out;
}

namespace {

// Applies to new hashes only. Stored ones carry their own count, so they still verify after this
// changes.
constexpr int kPasswordRounds = 60'000;

std::string pbkdf2Hex(std::string_view password, std::string_view salt, int rounds) {
    std::array<unsigned char, 32> out{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), out.size(),
                          out.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return hex(out.data(), out.size(), kLowerHex);
}

}  // namespace

std::string base64UrlSha256(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr);
    // The 32 digest bytes encode to 44 characters, the last being one '=', so 43 remain once the
    // padding is gone.
    std::string b64 =
        base64Encode(std::vector<std::uint8_t>(digest.begin(), digest.begin() + size));
    while (!b64.empty() && b64.back() == '=')
        b64.pop_back();
    for (char& c : b64) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return b64;
}

std::string hashPassword(std::string_view password) {
    // The salt goes into the derivation as its 32 hex characters, not as the 16 bytes behind them.
    // verifyPassword passes the same text, and decoding it on one side only would make every check
    // fail.
    const std::string salt = newHexId(16);
    return "pbkdf2-sha256$" + std::to_string(kPasswordRounds) + "$" + salt + "$" +
           pbkdf2Hex(password, salt, kPasswordRounds);
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    const std::string prefix = "pbkdf2-sha256$";
    if (stored.substr(0, prefix.size()) != prefix) return false;
    stored.remove_prefix(prefix.size());
    const std::size_t a = stored.find('$');
    if (a == std::string_view::npos) return false;
    const std::size_t b = stored.find('$', a + 1);
    if (b == std::string_view::npos) return false;
    int rounds = 0;
    for (char c : stored.substr(0, a)) {
        // The bound is tested before each multiplication, so `rounds` can reach at most
        // 100,000,009 and never overflows an int.
        if (c < '0' || c > '9' || rounds > 10'000'000) return false;
        rounds = rounds * 10 + (c - '0');
    }
    // Also catches an empty round field, which leaves the count at 0.
    if (rounds < 1) return false;
    // With "60000$S$H" left after the prefix, a is 5 and b is 7: the salt is the one character at
    // 6 and the hash is everything from 8 on.
    return constantTimeEquals(pbkdf2Hex(password, stored.substr(a + 1, b - a - 1), rounds),
                              stored.substr(b + 1));
}

}  // namespace server
