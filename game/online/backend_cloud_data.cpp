// BackendManager: the writes the game owes the backend. Each goes into the outbox in the store
// first, so that none is lost offline, before a login or in a crash, and the outbox is sent in
// order, one request at a time, once logged in.
#include <spdlog/spdlog.h>

#include "engine/json/record.h"
#include "engine/store/settings.h"
#include "game/online/backend_guard.h"
#include "game/online/backend_manager.h"
#include "game/online/online_outbox.h"
#include "game/online/online_seams.h"

namespace zoomaloo {

// Created over the store at first use. The methods here reach the queue through this call, not
// through outbox_, which may still be null.
OnlineOutbox& BackendManager::outbox() {
    if (!outbox_) outbox_ = std::make_shared<OnlineOutbox>(store());
    return *outbox_;
}

std::string BackendManager::BackendName() const {
    return store().getString("PlayerName");
}

// Does not flush; the callers below flush the store themselves once their related settings are
// written too.
void BackendManager::SetBackendName(const std::string& name) {
    store().setString("PlayerName", name);
}

// Updates gameData first because the whole record is written out as JSON. A count of 120 queues
// two values, the record under "GameData" and the statistic "TotalFans" = 120; they are of
// different kinds and so travel in separate requests.
void BackendManager::SaveFanCountOnBackend(int fanCount) {
    gameData.fanCount = fanCount;
    outbox().putUserData("GameData", engine::json::write(gameData));
    outbox().putStatistic("TotalFans", fanCount);
    if (!IsLoggedIn)
        spdlog::info("backend not logged in; fan count {} waits in the outbox", fanCount);
    SendOutbox();
}

void BackendManager::SaveBackendDisplayName(const std::string& displayName) {
    outbox().putUserData("DisplayName", displayName);
    SendOutbox();
}

void BackendManager::SetSocialID(const std::string& socialid) {
    outbox().putUserData("SocialID", socialid);
    SendOutbox();
}

void BackendManager::LogEvent(protocol::AnalyticsEvent event) {
    outbox().putEvent(std::move(event));
    SendOutbox();
}

void BackendManager::SetSignUpMethod(const std::string& method) {
    outbox().putSignUpMethod(method);
    SendOutbox();
}

// Unlike the other writes, this one skips the outbox: with no client it is dropped, and a failed
// update is logged but not repeated here.
void BackendManager::UpdateDisplayImage(const std::string& url) {
    services::BackendService* client = backend();
    if (!client) return;
    client->updateAvatarUrl(url, whileAlive(alive_, [](services::BackendResult<services::Done> r) {
                                if (!r) spdlog::error("Error Img {}", r.error().describe());
                            }));
}

// Turns an error into the text shown to the player. The tests run from top to bottom and the first
// match wins.
std::string BackendManager::DisplayNameProblem(const services::BackendError& error) {
    using protocol::ErrorCode;
    using services::BackendErrorKind;
    // answerDisplayName compares against this exact text to tell a taken name from other refusals,
    // so change both together.
    if (error.nameTaken()) return "Name already taken";
    if (error.rejectedWith(ErrorCode::InvalidDisplayName)) return "Name not allowed";
    if (error.rejectedWith(ErrorCode::RateLimited)) return "Too many tries, wait a moment";
    if (error.rejectedWith(ErrorCode::SessionExpired) ||
        error.rejectedWith(ErrorCode::Unauthorized) || error.is(BackendErrorKind::NotLoggedIn))
        return "Not signed in yet, try again";
    if (error.is(BackendErrorKind::NetworkDown) || error.is(BackendErrorKind::TimedOut) ||
        error.rejectedWith(ErrorCode::Unavailable))
        return "No connection, try again";
    return "Name could not be saved";
}

void BackendManager::UpdateDisplayName(const std::string& newName) {
    // Queued like every other write, so a name chosen offline (or before the login answered)
    // is asked for on the next login; the answer reaches the menu whenever it comes.
    outbox().putDisplayName(newName);
    ++nameChoices_;
    if (!IsLoggedIn) {
        spdlog::info("backend not logged in; display name \"{}\" waits in the outbox", newName);
        // Used locally at once, before the server has agreed. If it is refused later,
        // answerDisplayName clears it again.
        SetBackendName(newName);
        store().flush();
    }
    SendOutbox();
}

// Records the outcome of a name request, brings the local settings in line and then tells the
// menu. It is called with true from the reply in SendOutbox and with false from finishDisplayName.
// The callback comes last, so its receiver finds the stored name and flag already updated.
void BackendManager::answerDisplayName(const std::string& newName, bool accepted,
                                       const std::string& problem) {
    lastNameAccepted = accepted;
    lastNameProblem = problem;
    if (accepted) {
        SetBackendName(newName);
        // Kept here too, so the flag is right even without the menu on screen.
        store().setInt("IsPlayerNameSet", 1);
        store().flush();
        // When called from the reply, sending_ is still true, so this only queues the value; the
        // finish() that follows sends it.
        SaveBackendDisplayName(newName);
        // The friends boards show names: the cached ones are stale now.
        GetFriendsScore();
        GetSocialLeaderBoard();
    } else if (BackendName() == newName) {
        // A name chosen offline and then refused is no one's name here.
        SetBackendName("");
        store().setInt("IsPlayerNameSet", 0);
        store().flush();
    }
    const bool taken = !accepted && problem == "Name already taken";
    online_seams::changeNameCallback(accepted, newName, problem, taken);
}

bool BackendManager::DisplayNamePending() {
    return outbox().pendingDisplayName() != nullptr;
}

// Handles a failed name request for SendOutbox, which has already cleared sending_ and ruled out a
// lost session. The batch must hold at least one entry.
void BackendManager::finishDisplayName(const OnlineOutbox::Batch& batch,
                                       const services::BackendError& error) {
    using services::BackendErrorKind;
    const std::string& name = batch.entries.front().text;
    spdlog::error("backend: display name \"{}\" refused: {}", name, error.describe());
    // No answer at all: the name stays queued for the next login, and the player is told.
    const bool later = error.is(BackendErrorKind::NetworkDown) ||
                       error.is(BackendErrorKind::TimedOut) ||
                       error.rejectedWith(protocol::ErrorCode::Unavailable);
    if (!later) {
        // Refused for good (taken, not allowed): the player chooses another.
        outbox().acknowledge(batch);
        SendOutbox();
    }
    answerDisplayName(name, false, DisplayNameProblem(error));
}

// Sends at most one batch, then lets the reply start the next, until the outbox is empty. It may
// be called at any time, as after each queued write: if sending is not possible now, it returns
// and the entries stay queued.
void BackendManager::SendOutbox() {
    services::BackendService* client = backend();
    if (!client || !IsLoggedIn || sending_ || loginInFlight_) return;
    // An expired session would only earn a refusal, so log in first and leave the queue untouched.
    if (sessionExpiredLocally()) {
        LoginToBackend();
        return;
    }
    OnlineOutbox::Batch batch = outbox().next();
    if (batch.empty()) return;
    // Set before the client is called, so that writes queued while the request is out do not start
    // a second one.
    sending_ = true;

    // Shared end of all five kinds of request; a null error means success. It holds its own copy
    // of the batch because the reply may come after this function has returned.
    auto finish = [this, batch](const services::BackendError* error, const char* success) {
        // Cleared first, or the SendOutbox calls below would return at once and the queue would
        // stall.
        sending_ = false;
        if (!error) {
            spdlog::info("{}", success);
            // Must come before the next send, so that the delivered batch is not picked again.
            outbox().acknowledge(batch);
            SendOutbox();
            return;
        }
        if (sessionLost(*error)) return;  // the new login sends the outbox again
        // Names have their own rules, as a player waits for the answer: RateLimited, BadResponse
        // and Internal keep other batches queued, but end a name request.
        if (batch.kind == OnlineOutbox::Kind::DisplayName) {
            finishDisplayName(batch, *error);
            return;
        }
        using services::BackendErrorKind;
        const bool later = error->is(BackendErrorKind::NetworkDown) ||
                           error->is(BackendErrorKind::TimedOut) ||
                           error->is(BackendErrorKind::BadResponse) ||
                           error->rejectedWith(protocol::ErrorCode::RateLimited) ||
                           error->rejectedWith(protocol::ErrorCode::Unavailable) ||
                           error->rejectedWith(protocol::ErrorCode::Internal);
        if (later) {
            // Kept: the next write or login sends it again.
            spdlog::error("backend: outbox not sent, kept for later: {}", error->describe());
            // Returns without calling SendOutbox; sending again from here would repeat the failing
            // request in a tight loop.
            return;
        }
        spdlog::error(
            "backend: the server refused {} queued value(s) for good ({}); moved "
            "aside under \"{}\"",
            batch.entries.size(), error->describe(), OnlineOutbox::kRefusedKey);
        // Takes the batch out of the way, so that one value the server will not accept cannot
        // block those behind it.
        outbox().refuse(batch);
        SendOutbox();
    };

    // Each case copies the entries into the form its request needs; the batch itself must stay
    // whole for finish to acknowledge or refuse. A new kind needs a case here, or sending_ stays
    // true and nothing more is sent.
    switch (batch.kind) {
        case OnlineOutbox::Kind::Statistic: {
            std::vector<protocol::StatisticValue> stats;
            for (const auto& e : batch.entries) {
                protocol::StatisticValue v;
                v.name = e.key;
                v.value = static_cast<std::int32_t>(e.number);
                stats.push_back(std::move(v));
            }
            client->updateStatistics(
                std::move(stats),
                whileAlive(
                    alive_,
                    [finish](services::BackendResult<std::vector<protocol::StatisticValue>> r) {
                        // The error pointer leads into r, which lives only for this call, so
                        // finish must use it at once and not store it.
                        finish(r ? nullptr : &r.error(), "User statistics updated");
                    }));
            break;
        }
        case OnlineOutbox::Kind::UserData: {
            // Keyed by name: if a batch held the same key twice, the later entry would win.
            services::StringMap data;
            for (const auto& e : batch.entries)
                data[e.key] = e.text;
            client->updateUserData(
                std::move(data), {},
                whileAlive(alive_, [finish](services::BackendResult<services::Done> r) {
                    finish(r ? nullptr : &r.error(), "Successfully updated user data");
                }));
            break;
        }
        // Only the first entry is sent while finish acknowledges the whole batch, so this kind,
        // like DisplayName, relies on batches of one entry.
        case OnlineOutbox::Kind::SignUpMethod: {
            client->setSignUpMethod(
                batch.entries.front().text,
                whileAlive(alive_, [finish](services::BackendResult<services::Done> r) {
                    finish(r ? nullptr : &r.error(), "Sign-up method set");
                }));
            break;
        }
        case OnlineOutbox::Kind::DisplayName: {
            const std::string name = batch.entries.front().text;
            client->updateDisplayName(
                name, whileAlive(alive_, [this, finish, batch,
                                          name](services::BackendResult<std::string> r) {
                    // Runs before finish on purpose: the accepted name is stored and its user data
                    // queued while sending_ still holds back a new request. On failure finish
                    // gives the answer instead, through finishDisplayName.
                    if (r) answerDisplayName(name, true, {});
                    finish(r ? nullptr : &r.error(), "Display name set");
                }));
            break;
        }
        // Events go out together in batch order, each with the time it was logged. The count in
        // the reply is not used; success acknowledges the whole batch.
        case OnlineOutbox::Kind::Event: {
            std::vector<protocol::AnalyticsEvent> events;
            for (const auto& e : batch.entries)
                events.push_back(e.event);
            client->sendAnalyticsEvents(
                std::move(events), whileAlive(alive_, [finish](services::BackendResult<int> r) {
                    finish(r ? nullptr : &r.error(), "Analytics events sent");
                }));
            break;
        }
    }
}

}  // namespace zoomaloo
