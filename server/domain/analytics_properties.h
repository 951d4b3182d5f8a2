#pragma once

#include "protocol/analytics.h"
#include "server/domain/context.h"

namespace server::domain {

// The analytics sign-up-method property of the session's account: one short clean text, the
// last value kept.
void setSignUpMethod(Context& ctx, const Session& s, const protocol::SignUpMethodRequest& req);

}  // namespace server::domain
