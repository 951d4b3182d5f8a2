#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server::http {

// One HTTP request as the routes see it, independent of the HTTP library.
struct Request {
    std::string method;  // "GET", "POST", ...
    std::string path;    // percent-decoded, without the query
    std::string query;   // raw, after '?', without it
    std::string body;
    std::string remoteAddress;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name (case-insensitive), or "".
    [[nodiscard]] std::string header(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false;  // close the connection after this reply

    void setHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
};

// "a%20b" -> "a b"; with `plusIsSpace` (form bodies and queries) '+' is a space too. A bad
// escape is kept as it stands.
[[nodiscard]] std::string percentDecode(std::string_view s, bool plusIsSpace);

// application/x-www-form-urlencoded (or a query string): name=value pairs, decoded, in order.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> parseForm(std::string_view s);

// The first value of `name` in a parsed form, or "".
[[nodiscard]] std::string formValue(const std::vector<std::pair<std::string, std::string>>& form,
                                    std::string_view name);

}  // namespace server::http
