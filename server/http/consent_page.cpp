/*
 * Builds the HTML pages of the social sign-in as plain strings, without templates or I/O. Both
 * pages put the same inline style block in their head, so neither refers to a stylesheet. The
 * consent form repeats the authorization request in hidden inputs, which lets the handler of the
 * post rebuild and check the request from the form alone. Text from callers passes through
 * text::escapeMarkup before it is joined to the markup.
 */
#include "server/http/consent_page.h"

#include "protocol/routes.h"
#include "server/core/text.h"

namespace server::http {

namespace {

constexpr const char* kStyle =
    "<style>body{font-family:sans-serif;background:#3b5998;margin:0;color:#1c1e21}"
    ".card{max-width:380px;margin:60px auto;background:#fff;border-radius:10px;padding:24px;"
    "box-shadow:0 4px 16px rgba(0,0,0,.25)}h1{font-size:20px;margin:0 0 4px}"
    ".app{color:#606770;margin:0 0 18px}label{display:block;font-size:13px;margin:10px 0 4px}"
    "input[type=text],input[type=password]{width:100%;box-sizing:border-box;padding:9px;"
    "border:1px solid #ccd0d5;border-radius:6px;font-size:15px}"
    ".problem{background:#ffebe8;border:1px solid #dd3c10;padding:8px;border-radius:6px;"
    "margin:8px 0}.buttons{display:flex;gap:10px;margin-top:18px}button{flex:1;padding:10px;"
    "border:0;border-radius:6px;font-size:15px;cursor:pointer}.allow{background:#1877f2;"
    "color:#fff}.deny{background:#e4e6eb}</style>";

// Escapes the value but not the name, so name must be a literal that is valid inside a quoted
// attribute.
std::string hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
           text::escapeMarkup(value) + "\">";
}

}  // namespace

std::string consentPage(const domain::social::AuthorizeParams& p, const std::string& appName,
                        const std::string& userId, const std::string& problem) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Social stand-in: sign in"
        "</title>" +
        std::string(kStyle) + "</head><body><div class=\"card\"><h1>Social stand-in</h1>" +
        "<p class=\"app\"><b>" + text::escapeMarkup(appName) +
        "</b> would like your public profile and friend list.</p>";
    // An empty problem means the form is shown for the first time, and no empty red box is drawn.
    if (!problem.empty()) html += "<p class=\"problem\">" + text::escapeMarkup(problem) + "</p>";
    // AuthorizeParams has no members for response_type and code_challenge_method in this form, so
    // they are written as the constants "code" and "S256"; the handler tests both again after the
    // post. The password input gets no value, so a form shown again after a failed try comes back
    // with the user id but without the password.
    html += std::string("<form method=\"post\" action=\"") + protocol::routes::kSocialAuthorize +
            "\">" + hidden("response_type", "code") + hidden("client_id", p.clientId) +
            hidden("redirect_uri", p.redirectUri) + hidden("state", p.state) +
            hidden("code_challenge", p.codeChallenge) + hidden("code_challenge_method", "S256") +
            "<label for=\"user_id\">User id</label><input type=\"text\" id=\"user_id\" "
            "name=\"user_id\" autocomplete=\"username\" value=\"" +
            text::escapeMarkup(userId) +
            "\"><label for=\"password\">Password</label><input type=\"password\" id=\"password\" "
            "name=\"password\" autocomplete=\"current-password\"><div class=\"buttons\">"
            "<button class=\"allow\" type=\"submit\" name=\"decision\" value=\"allow\">Allow"
            "</button><button class=\"deny\" type=\"submit\" name=\"decision\" "
            "value=\"deny\">Cancel</button></div></form></div></body></html>";
    return html;
}

// Has no form and no link back to the app: a request refused here ends on this page.
std::string refusalPage(const std::string& problem) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Social stand-in: request "
           "refused</title>" +
           std::string(kStyle) +
           "</head><body><div class=\"card\"><h1>Social stand-in</h1><p class=\"problem\">" +
           text::escapeMarkup(problem) + "</p></div></body></html>";
}

}  // namespace server::http
