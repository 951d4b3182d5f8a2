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

// Gives the names stored before confusable skeletons existed their skeleton. A name that looks
// like an earlier one keeps none (it stays, but the look-alike cannot be set again) and is
// logged. Returns how many names got one.
int backfillNameSkeletons(storage::Database& db);

}  // namespace server::domain
