/*
 * Collects an e-mail address, a summary and a description and sends them as a user report, with a
 * screenshot if there is one. SendFeedbackMail() checks the form, starts a time-out and submits;
 * the answer or the time-out, whichever comes first, ends the send through finish().
 * IsSendingFeedback and sendNumber_ tie each callback to its own send. Success empties the form
 * and goes to the settings screen, while failure leaves it open.
 */
#include "game/shell/feedback.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/email_check.h"
#include "game/shell/settings_screen.h"
#include "game/shell/toast.h"
#include "game/ui_access.h"
#include "services/reports/user_report_service.h"

namespace zoomaloo {

namespace {

// A missing field reads as empty, so a form without a description field cannot be sent.
std::string fieldText(const engine::InputField* f) {
    return f ? f->text() : std::string{};
}
void setField(engine::InputField* f, const std::string& text) {
    if (f) f->setText(text);
}

}  // namespace

void Feedback::onEnable() {
    // The address comes back from the last send that passed the checks; the other two fields start
    // empty.
    setField(EmailAderess, Constants::Instance().store().getString("PLAYER_EMAIL"));
    setField(Summary, "");
    setField(Description, "");
    // The run's screenshot, taken when its pause screen opened; none from the menu.
    if (LevelManager* lm = LevelManager::Instance) screenshot = lm->screenshot;
    CreateUserReport();
}

void Feedback::CreateUserReport() {
    services::UserReport report;
    report.dimensions.push_back({"Platform.Version", platformName + "." + appVersion});
    CurrentUserReport = std::move(report);
}

void Feedback::SendFeedbackMail() {
    const std::string address = fieldText(EmailAderess);
    const std::string description = fieldText(Description);
    // Returns without telling the player when a send is running, the address fails the check or
    // the description is empty. An empty summary is allowed.
    if (IsSendingFeedback || !isEmailAddress(address) || description.empty()) return;
    engine::Settings& s = Constants::Instance().store();
    // Stored before the outcome is known, so the address is kept even if this send fails.
    s.setString("PLAYER_EMAIL", address);
    IsSendingFeedback = true;
    ui::setText(SendBtnText, "Sending..");
    // Gives CurrentUserReport a value, which the dereference on the next line needs.
    CreateUserReport();
    // A copy: the address, texts and picture go into this one, and CurrentUserReport keeps only
    // its dimensions.
    services::UserReport report = *CurrentUserReport;
    report.email = address;
    report.fields = {{"Email Address", address},
                     {"Summary", fieldText(Summary)},
                     {"Description", description},
                     {"Build Version", appVersion}};
    // A report from the menu has no picture: it goes without an attachment.
    if (!screenshot.empty()) {
        services::ReportAttachmentData picture;
        picture.bytes.assign(screenshot.begin(), screenshot.end());
        report.attachments.push_back(std::move(picture));
    }
    // If send 1 times out and the player starts send 2, a late answer to 1 compares 1 with 2 and
    // is dropped.
    const std::uint64_t number = ++sendNumber_;
    // A report service of its own when the world has one, else the backend client's route.
    services::UserReportService* reports =
        engine::findService<services::UserReportService>(world());
    // Declared outside the block below because reports may point into it until submit() is called.
    std::optional<services::BackendUserReports> viaBackend;
    if (!reports) {
        if (auto* backend = engine::findService<services::BackendService>(world())) {
            viaBackend.emplace(*backend);
            reports = &*viaBackend;
        }
    }
    // Ends the send before a time-out is scheduled, so no callback is left behind for it.
    if (!reports) {
        finish(false, "no backend client");
        return;
    }
    // The answer may come after the form's scene went (alive_ tells) or after the time-out
    // (the send number tells): a stale answer changes nothing.
    std::weak_ptr<bool> alive = alive_;
    Feedback* self = this;
    // Unscaled, so the time-out keeps counting while the game's time scale is 0.
    engine::tween::delayedCall(world(), sendTimeout, [alive, self, number] {
        if (alive.expired()) return;
        if (self->IsSendingFeedback && self->sendNumber_ == number)
            self->finish(false, "timed out");
    }).setUnscaled();
    reports->submit(
        std::move(report), [alive, self, number](services::BackendResult<std::string> r) {
            // The alive test has to come first: once it has expired, self points to a destroyed
            // object and its members must not be read.
            if (alive.expired() || !self->IsSendingFeedback || self->sendNumber_ != number) return;
            if (r) {
                self->finish(true, r.value());
            } else {
                self->finish(false, r.error().message);
            }
        });
}

// On success `why` carries the text the service answered with, on failure the reason. Clearing
// IsSendingFeedback lets the next send start and makes the callback that lost the race do nothing.
void Feedback::finish(bool sent, const std::string& why) {
    IsSendingFeedback = false;
    ui::setText(SendBtnText, "Send");
    if (sent) {
        lastResult = "sent";
        spdlog::info("feedback: report {} sent", why);
        OpenSettingScreen();
        if (toast) toast->Show("Thanks for the feedback");
        return;
    }
    // Matches the exact text passed by the time-out callback; changing only one of them would
    // record a time-out as "failed".
    lastResult = why == "timed out" ? "timed out" : "failed";
    spdlog::error("feedback: the report could not be sent: {}", why);
    // The form stays open with what the player wrote, so the send can be tried again.
    if (toast) toast->Show("Feedback could not be sent, please try again");
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::noberries);
}

void Feedback::OpenSettingScreen() {
    gameObject().setActive(false);
    ui::setText(SendBtnText, "Send");
    setField(EmailAderess, "");
    setField(Summary, "");
    setField(Description, "");
    if (settingsScreen) {
        // Set before the screen is activated, so the flag is already true for code that runs on
        // activation.
        if (auto* holder = settingsScreen->getComponent<SettingsManger>())
            holder->isFromFeedback = true;
        settingsScreen->setActive(true);
    }
}

void Feedback::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    EmailAderess = map.remap(EmailAderess);
    Summary = map.remap(Summary);
    Description = map.remap(Description);
    SendBtnText = map.remap(SendBtnText);
    backBtn = map.remap(backBtn);
    settingsScreen = map.remap(settingsScreen);
}

void Feedback::inspect(engine::Inspector& in) {
    in.field("IsSendingFeedback", IsSendingFeedback);
    in.field("sendTimeout", sendTimeout);
    in.field("lastResult", lastResult);
    // Only the picture's size is shown, not its contents.
    int bytes = static_cast<int>(screenshot.size());
    in.field("screenshotBytes", bytes);
    std::string sendText = ui::text(SendBtnText);
    in.field("SendBtnText", sendText);
    in.field("EmailAderess", EmailAderess);
    in.field("Summary", Summary);
    in.field("Description", Description);
    in.field("backBtn", backBtn);
    in.field("settingsScreen", settingsScreen);
    in.field("toast", toast);
    in.field("appVersion", appVersion);
    in.field("platformName", platformName);
    in.op("SendFeedbackMail", [this] { SendFeedbackMail(); });
    in.op("OpenSettingScreen", [this] { OpenSettingScreen(); });
    in.op("CreateUserReport", [this] { CreateUserReport(); });
}

}  // namespace zoomaloo
