#pragma once

#include "protocol/title_data.h"
#include "server/domain/context.h"

namespace server::domain {

[[nodiscard]] protocol::TitleDataResponse getTitleData(Context& ctx,
                                                       const protocol::GetTitleDataRequest& req);
// Administrative only: callers check the admin credential first.
void setTitleData(Context& ctx, const protocol::SetTitleDataRequest& req);

}  // namespace server::domain
