#pragma once

#include "protocol/profile.h"
#include "server/domain/context.h"

namespace server::domain {

// Display name: trimmed, checked, unique per title ignoring ASCII case (name_taken).
[[nodiscard]] protocol::UpdateDisplayNameResponse updateDisplayName(
    Context& ctx, const Session& s, const protocol::UpdateDisplayNameRequest& req);
[[nodiscard]] protocol::PlayerProfile getProfile(Context& ctx, const Session& s);
void updateAvatar(Context& ctx, const Session& s, const protocol::UpdateAvatarRequest& req);

// User data: string pairs with per-key and per-account limits (limit_exceeded).
void updateUserData(Context& ctx, const Session& s, const protocol::UpdateUserDataRequest& req);
[[nodiscard]] protocol::GetUserDataResponse getUserData(Context& ctx, const Session& s,
                                                        const protocol::GetUserDataRequest& req);

}  // namespace server::domain
