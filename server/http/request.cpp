/*
 * Looks up headers and decodes URL-encoded text: parseForm cuts a form or query into pairs and
 * runs each half through percentDecode, and formValue then searches the pairs.
 */
#include "server/http/request.h"

#include <strings.h>

namespace server::http {

std::string Request::header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
        // Comparing the sizes keeps a longer header with the same start from matching, and bounds
        // the comparison, as a string_view need not end in a zero.
        if (k.size() == name.size() && ::strncasecmp(k.data(), name.data(), name.size()) == 0) {
            return v;
        }
    }
    return {};
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(std::string_view s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Needs two characters after the '%', so "a%2" comes out unchanged. In "%4a" the digits 4
        // and 10 give 4 * 16 + 10 = 74, 'J'.
        if (c == '%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(std::string_view s) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!s.empty()) {
        // Pairs are cut before decoding, so an escaped %26 or %3D stays part of its name or value.
        const std::size_t amp = s.find('&');
        const std::string_view part = s.substr(0, amp);
        s = amp == std::string_view::npos ? std::string_view{} : s.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            out.emplace_back(percentDecode(part, true), std::string{});
        } else {
            out.emplace_back(percentDecode(part.substr(0, eq), true),
                             percentDecode(part.substr(eq + 1), true));
        }
    }
    return out;
}

std::string formValue(const std::vector<std::pair<std::string, std::string>>& form,
                      std::string_view name) {
    for (const auto& [k, v] : form) {
        if (k == name) return v;
    }
    return {};
}

}  // namespace server::http
