#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Checks of text that comes from clients. All of them treat their input as untrusted bytes.

namespace server::text {

// Spaces, tabs and line breaks removed at both ends.
[[nodiscard]] std::string trim(std::string_view s);

// Number of code points when `s` is valid UTF-8 (no overlong forms, no surrogates), else
// nullopt.
[[nodiscard]] std::optional<std::size_t> utf8Length(std::string_view s) noexcept;

// A display name after trimming: kDisplayNameMinLength..kDisplayNameMaxLength code points of
// letters (any non-ASCII code point counts as a letter), digits, '_', '-', '.', and single inner
// spaces. Returns the reason when it is not acceptable.
[[nodiscard]] std::optional<std::string> displayNameProblem(std::string_view trimmed);

// The form display names are compared in for uniqueness: ASCII letters lower-cased.
[[nodiscard]] std::string nameKey(std::string_view name);

// 1..max bytes of printable ASCII without spaces (identity ids, ids in requests).
[[nodiscard]] bool isPrintableToken(std::string_view s, std::size_t max) noexcept;

// 1..max bytes of [A-Za-z0-9_.-] (user-data and title-data keys), or of [A-Za-z0-9_] when
// `allowDotDash` is false (statistic names).
[[nodiscard]] bool isKey(std::string_view s, std::size_t max, bool allowDotDash = true) noexcept;

// An absolute http:// or https:// address without spaces or control characters.
[[nodiscard]] bool isHttpUrl(std::string_view s, std::size_t max) noexcept;

// No bytes below 0x20 except tab and line breaks, and valid UTF-8.
[[nodiscard]] bool isCleanText(std::string_view s) noexcept;

// `s` made safe for one log line or listing field: control characters (C0, DEL, C1), line and
// paragraph separators, bidi controls and bytes that are not UTF-8 are shown as \xNN (each
// byte), a backslash as \\. Printable text stays as it is.
[[nodiscard]] std::string logSafe(std::string_view s);

// `s` as the text of an HTML or XML element or attribute: & < > " ' written as entities.
[[nodiscard]] std::string escapeMarkup(std::string_view s);

}  // namespace server::text
