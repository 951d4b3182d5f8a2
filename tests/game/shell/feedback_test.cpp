// The feedback form against the real zoomaloo-server: what it sends, what the player is told,
// and a report service that never answers.
#include "game/shell/feedback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/capture/image_codec.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "game/run/constants.h"
#include "game/shell/toast.h"
#include "services/backend/http_backend_service.h"
#include "services/reports/user_report_service.h"
#include "support/game_world.h"
#include "tests/services/backend/support/server_process.h"

namespace zoomaloo {
namespace {

using services::testing::ServerProcess;

// A report service that takes the report and never answers.
class SilentReports : public services::UserReportService {
  public:
    int reports = 0;
    // Both the report and its callback are dropped, so nothing but the form's own timeout can end
    // the sending state.
    void submit(services::UserReport, services::BackendCallback<std::string>) override {
        ++reports;
    }
};

std::vector<unsigned char> aJpeg() {
    engine::PixelImage img;
    img.width = 16;
    img.height = 16;
    // Three bytes a pixel, 16 * 16 * 3 = 768 in all, each 180: a plain grey picture, encoded for
    // real so that the server receives an actual JPEG.
    img.pixels.assign(16 * 16 * 3, 180);
    const auto bytes = engine::encodeJpeg(img);
    return {bytes.begin(), bytes.end()};
}

// The "Game" scene's feedback form, opened from the menu's settings.
struct FeedbackForm {
    testing::GameWorld game;
    // Null until open() has booted the scene and found the form.
    Feedback* form = nullptr;

    explicit FeedbackForm(const char* name) : game(name) {}
    // Services are registered before boot() so that the scene finds them from its start; a null
    // pointer leaves that service unregistered. The fields end up holding a valid report, so a
    // test changes just the one it is about.
    void open(services::BackendService* backend, services::UserReportService* reports = nullptr) {
        if (backend) engine::provideService<services::BackendService>(game.world(), backend);
        if (reports) engine::provideService<services::UserReportService>(game.world(), reports);
        game.boot("Game");
        Constants::Instance().SetIsTutorialDone(true);
        game.frames(2);
        // The form may still be inactive after boot, hence the true in the search and the
        // setActive() after it.
        form = game.world().findObjectOfType<Feedback>(true);
        ASSERT_NE(form, nullptr);
        form->gameObject().setActive(true);
        form->EmailAderess->setText("Zoe@Example.COM");
        form->Summary->setText("Bee");
        form->Description->setText("The bee is hard at 2000 m");
    }
    // Frames until `done`, letting the real server's answers arrive (a few seconds at most).
    template <class F>
    void waitFor(F done) {
        // At most 1000 passes of 5 ms, about five seconds of sleep. Running out of passes reports
        // nothing, so callers check their condition again afterwards.
        for (int i = 0; i < 1000 && !done(); ++i) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string toast() {
        auto* t = game.world().findObjectOfType<Toast>(true);
        // With no toast in the world this gives an empty string, which fails a comparison with a
        // message instead of crashing.
        return t ? t->lastMessage : std::string{};
    }
};

TEST(Feedback, AReportReachesTheServerWithItsPictureAndTheFormCloses) {
    ServerProcess server;
    if (!server.running()) GTEST_SKIP() << server.problem();
    FeedbackForm f("feedback_sent");
    services::HttpEndpoint e;
    e.port = server.port();
    // The backend needs the world's main thread, so the world is created first; open() then
    // registers the backend before the scene boots.
    services::HttpBackendService backend({e, ServerProcess::kTitleId}, f.game.world().mainThread());
    bool loggedIn = false;
    // The login starts here, but its answer is awaited only after open(), while waitFor() runs
    // frames.
    backend.loginWithDevice("feedback-device", true, [&](auto r) { loggedIn = r.ok(); });
    f.open(&backend);
    f.waitFor([&] { return loggedIn; });
    ASSERT_TRUE(loggedIn);

    for (bool withPicture : {true, false}) {
        // A successful send closes the form, so the second round has to show it again before
        // sending.
        f.form->gameObject().setActive(true);
        f.form->EmailAderess->setText("Zoe@Example.COM");
        f.form->Description->setText("The bee is hard at 2000 m");
        // From a run the form has the pause screen's picture; from the menu it has none and the
        // report goes without an attachment.
        f.form->screenshot = withPicture ? aJpeg() : std::vector<unsigned char>{};
        f.form->SendFeedbackMail();
        f.form->SendFeedbackMail();  // a second press while sending sends nothing more
        EXPECT_TRUE(f.form->IsSendingFeedback);
        // The flag drops on failure too, so the result is checked separately below.
        f.waitFor([&] { return !f.form->IsSendingFeedback; });
        ASSERT_EQ(f.form->lastResult, "sent") << withPicture;
        EXPECT_FALSE(f.form->gameObject().activeSelf());
        EXPECT_EQ(f.toast(), "Thanks for the feedback");
    }
    // The address is stored as typed, capitals included.
    EXPECT_EQ(f.game.store().getString("PLAYER_EMAIL"), "Zoe@Example.COM");
    std::string listing;
    ASSERT_EQ(server.adminCommand({"list-reports", "--json"}, &listing), 0) << listing;
    EXPECT_NE(listing.find("The bee is hard at 2000 m"), std::string::npos) << listing;
    // The test never enters this text, so finding it shows that a report carries more than what
    // the player typed.
    EXPECT_NE(listing.find("Platform.Version"), std::string::npos) << listing;
}

TEST(Feedback, AFailedSendIsToldAndKeepsTheForm) {
    FeedbackForm f("feedback_failed");
    f.open(nullptr);  // no backend client at all: the send fails at once
    f.form->SendFeedbackMail();
    // No frame has run since the send, so the failure must be settled inside SendFeedbackMail()
    // itself.
    EXPECT_FALSE(f.form->IsSendingFeedback);
    EXPECT_EQ(f.form->lastResult, "failed");
    EXPECT_TRUE(f.form->gameObject().activeSelf()) << "what the player wrote stays";
    EXPECT_EQ(f.form->Description->text(), "The bee is hard at 2000 m");
    EXPECT_EQ(f.toast(), "Feedback could not be sent, please try again");
}

TEST(Feedback, AServiceThatNeverAnswersTimesOutAndFreesTheForm) {
    // Declared before the form so that it outlives the world, which is handed a plain pointer to
    // it.
    SilentReports silent;
    FeedbackForm f("feedback_silent");
    f.open(nullptr, &silent);
    f.form->SendFeedbackMail();
    EXPECT_TRUE(f.form->IsSendingFeedback);
    // One second past the form's own timeout, read from the form so that the test follows a
    // changed value.
    f.game.run(f.form->sendTimeout + 1);
    EXPECT_FALSE(f.form->IsSendingFeedback);
    EXPECT_EQ(f.form->lastResult, "timed out");
    f.form->SendFeedbackMail();
    // One report from the send that timed out and one from the send after it.
    EXPECT_EQ(silent.reports, 2) << "the freed form can send again";
}

TEST(Feedback, AnInvalidAddressOrNoDescriptionSendsNothing) {
    SilentReports silent;
    FeedbackForm f("feedback_invalid");
    f.open(nullptr, &silent);
    // A space inside, no @ sign, and nothing at all; the description is still valid here, so only
    // the address can stop these sends.
    for (const char* address : {"zoe @example.com", "zoe", ""}) {
        f.form->EmailAderess->setText(address);
        f.form->SendFeedbackMail();
    }
    // A valid address again, so that the empty description is the only reason left to refuse.
    f.form->EmailAderess->setText("zoe@example.com");
    f.form->Description->setText("");
    f.form->SendFeedbackMail();
    EXPECT_EQ(silent.reports, 0);
    EXPECT_FALSE(f.form->IsSendingFeedback);
}

}  // namespace
}  // namespace zoomaloo
