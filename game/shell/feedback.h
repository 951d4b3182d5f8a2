#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "services/backend/backend_service.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace zoomaloo {

class SettingsManger;
class Toast;

// The feedback form: e-mail address, summary and description, sent as a user report with the
// screenshot of the run (when there is one) to the backend's report route. The player is told
// whether it was sent; a send that gets no answer within `sendTimeout` seconds frees the form.
class Feedback : public engine::Behaviour<Feedback> {
  public:
    engine::InputField* EmailAderess = nullptr;
    engine::InputField* Summary = nullptr;
    engine::InputField* Description = nullptr;
    engine::Text* SendBtnText = nullptr;
    engine::GameObject* backBtn = nullptr;
    engine::GameObject* settingsScreen = nullptr;  // reopened when the form closes
    Toast* toast = nullptr;
    bool IsSendingFeedback = false;
    std::optional<services::UserReport> CurrentUserReport;
    // JPEG bytes of the screen taken when the pause or settings screen opened in a run.
    std::vector<unsigned char> screenshot;
    float sendTimeout = 15;
    std::string appVersion = "1.0.0";
    std::string platformName = "Linux";
    std::string lastResult;  // "sent", "failed", "timed out" (scripted checks)

    void onEnable() override;
    void onDestroy() override { alive_.reset(); }
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void SendFeedbackMail();
    void OpenSettingScreen();
    // Asks for a fresh report with the device dimension.
    void CreateUserReport();

  private:
    void finish(bool sent, const std::string& why);
    std::uint64_t sendNumber_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zoomaloo
