#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Randomness, hashing and encodings. Randomness comes from the kernel's CSPRNG (getrandom).

namespace server {

// Fills `out` with cryptographically secure random bytes; throws std::runtime_error if the
// kernel refuses (never falls back to a weaker source).
void secureRandom(void* out, std::size_t size);

// 256-bit secrets as 64 lower-case hex characters: session tickets, social access tokens.
[[nodiscard]] std::string newSecretToken();
// Random identifiers: `bytes` random bytes as upper-case hex (accounts: 8 bytes, 16 chars).
[[nodiscard]] std::string newHexId(std::size_t bytes);
// A random decimal identifier of `digits` digits, not starting with 0 (social user ids).
[[nodiscard]] std::string newDecimalId(std::size_t digits);

// SHA-256 of `data` as 64 lower-case hex characters.
[[nodiscard]] std::string sha256Hex(std::string_view data);
// Compares two strings in time that depends only on their lengths.
// base64url (no padding) of the SHA-256 of `data`: the S256 code challenge of a verifier.
[[nodiscard]] std::string base64UrlSha256(std::string_view data);

// A salted, slow hash of a password for storage ("pbkdf2-sha256$<rounds>$<salt>$<hash>"), and
// its check (false for anything that is not such a hash).
[[nodiscard]] std::string hashPassword(std::string_view password);
[[nodiscard]] bool verifyPassword(std::string_view password, std::string_view stored);

[[nodiscard]] bool constantTimeEquals(std::string_view a, std::string_view b) noexcept;

[[nodiscard]] std::string base64Encode(const std::vector<std::uint8_t>& data);
// Standard alphabet; padding optional; no whitespace allowed. nullopt when malformed.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace server
