#pragma once

#include <string>

#include "server/domain/social_oauth.h"

namespace server::http {

// The social stand-in's own pages: the consent form (user id, password, Allow / Cancel) that
// posts the authorization request back as hidden fields, and the page of a refused request.
// Every value is HTML-escaped.
[[nodiscard]] std::string consentPage(const domain::social::AuthorizeParams& p,
                                      const std::string& appName, const std::string& userId,
                                      const std::string& problem);
[[nodiscard]] std::string refusalPage(const std::string& problem);

}  // namespace server::http
