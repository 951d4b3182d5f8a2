/*
 * Plays the browser's part in a consent login, using one HTTP client for the page and another for
 * the redirect. visit splits the address, fetches the page, posts the form and then requests the
 * redirect's target itself. Each stage stores its status once it is answered, so the zeros left
 * over show how far a visit got.
 */
#include "tests/services/backend/support/consent_browser.h"

#include <httplib.h>

namespace services::testing {

namespace {

struct Url {
    std::string host;
    int port = 80;
    std::string path;  // with the query
};

bool parseUrl(const std::string& address, Url& out) {
    const std::string scheme = "http://";
    if (address.rfind(scheme, 0) != 0) return false;
    std::string rest = address.substr(scheme.size());
    const auto slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // A bracketed IPv6 host has colons of its own. "[::1]:8080" gives host "::1" and port 8080.
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        if (close == std::string::npos) return false;
        out.host = hostPort.substr(1, close - 1);
        if (close + 1 < hostPort.size()) out.port = std::stoi(hostPort.substr(close + 2));
    } else if (const auto colon = hostPort.rfind(':'); colon != std::string::npos) {
        out.host = hostPort.substr(0, colon);
        out.port = std::stoi(hostPort.substr(colon + 1));
    } else {
        out.host = hostPort;
    }
    return !out.host.empty();
}

}  // namespace

bool ConsentBrowser::visit(const std::string& address) {
    pageStatus = formStatus = redirectStatus = 0;
    location.clear();
    Url page;
    if (!parseUrl(address, page)) return false;
    httplib::Client server(page.host, page.port);
    // The redirect is handled by hand below, so that its status and address can be recorded.
    server.set_follow_location(false);
    auto shown = server.Get(page.path);
    if (!shown) return false;
    pageStatus = shown->status;
    pageBody = shown->body;
    // True means that the page answered, not that consent was given; the caller reads the status.
    if (pageStatus != 200) return true;

    // The form posts the query's parameters back as hidden fields, plus the answer.
    const auto q = page.path.find('?');
    httplib::Params form;
    if (q != std::string::npos) httplib::detail::parse_query_text(page.path.substr(q + 1), form);
    form.emplace("user_id", userId);
    form.emplace("password", password);
    form.emplace("decision", decision);
    // The query is dropped from the path because its parameters now travel in the form.
    auto posted = server.Post(page.path.substr(0, q), form);
    if (!posted) return false;
    formStatus = posted->status;
    pageBody = posted->body;
    // Without a redirect there is no address to follow, and pageBody already holds the page that
    // was returned.
    if (formStatus != 302) return true;
    location = posted->get_header_value("Location");

    Url back;
    if (!parseUrl(location, back)) return false;
    httplib::Client game(back.host, back.port);
    auto answered = game.Get(back.path);
    if (!answered) return false;
    redirectStatus = answered->status;
    return true;
}

}  // namespace services::testing
