#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

// The game's analytics events: a name and one parameter (a text or a whole number). Logging
// never blocks and never fails visibly: each event waits in the online outbox (in the store)
// and goes to the server in batches once logged in.
namespace zoomaloo::analytics {

inline constexpr const char* kSceneName = "Scene_Name";
inline constexpr const char* kMenuScene = "Menu_Scene";
inline constexpr const char* kGameScene = "Game_Scene";

void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
void logEvent(const std::string& name, const std::string& parameter, std::int64_t value);

// The sign-up-method user property ("Device" for the device login).
void setSignUpMethod(const std::string& method);

}  // namespace zoomaloo::analytics

namespace zoomaloo {

// Turns analytics collection on when it starts and sets the sign-up method to "Device".
class AnalyticsStartup : public engine::Behaviour<AnalyticsStartup> {
  public:
    void start() override;
};

}  // namespace zoomaloo
