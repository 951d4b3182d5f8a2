#pragma once

// The title this game is: five hexadecimal characters. The server serves it by default, the game
// logs in with it and scripts/play.sh reads it from this line, so it is configured here only.
namespace protocol {

inline constexpr const char* kTitleId = "7A3E1";
// The game's application id on the social network (its consent page's client_id).
inline constexpr const char* kSocialAppId = "zoomaloo";

}  // namespace protocol
