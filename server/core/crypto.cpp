/*
 * Draws random bytes from the kernel, turns them into hex or decimal identifiers, hashes with
 * OpenSSL and converts to and from base64. The token and id makers get their bytes through
 * secureRandom, so a failure there leaves as an exception and no identifier is returned. Tokens,
 * hex ids and digests share one hex helper, and the digit table passed to it decides the letter
 * case. No state is kept between calls.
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
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // steps past what arrived and asks for the rest. A size of 0 makes no call.
    while (size > 0) {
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

// `digits` must hold 16 characters, indexed by nibble: byte 0xAF gives digits[10] and then
// digits[15], "af" with the lower-case table.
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
        // 250 is the largest multiple of 10 that fits a byte. Keeping 250 to 255 would give the
        // digits 0 to 5 one extra chance each.
        if (b >= 250) continue;  // keep the digits uniform
        char d = static_cast<char>('0' + b % 10);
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
    return hex(md.data(), len, kLowerHex);
}

bool constantTimeEquals(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    // Differences are gathered with OR and looked at only after the last byte, so the position of
    // a mismatch does not shorten the loop.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

std::string base64Encode(const std::vector<std::uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(kBase64[(n >> 6) & 63]);
        out.push_back(kBase64[n & 63]);
    }
    // One byte is left: 0x4D is padded with zero bits to 010011 010000, which is 19 and 16, so the
    // output is "TQ==".
    if (i + 1 == data.size()) {
        std::uint32_t n = data[i] << 16;
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out += "==";
    } else if (i + 2 == data.size()) {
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
    // A single leftover character carries six bits, too few for a byte, while two or three
    // leftovers give one or two bytes.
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
        // Old bits shifted out of the top of `acc` do no harm, as only the newest 12 bits at most
        // are still needed. For "TQ", acc becomes 19 * 64 + 16 = 1232 with 12 bits, and 1232 >> 4
        // gives 0x4D.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    return out;
}

}  // namespace server
