/*
 * Drives the panel with today's word and the time left in the day. Enabling it draws the word and
 * starts a routine that calls tick at the end of each frame; tick reads the local clock, and the
 * resulting text goes both to the timer and to countdownTime in the shared record. Only a change
 * of day seen while the routine runs sets up a hunt here.
 */
#include "game/wordhunt/word_hunt_ui_manager.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/shell/local_time.h"
#include "game/ui_access.h"
#include "game/wordhunt/countdown_text.h"
#include "game/wordhunt/word_display.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

WordHuntDetails& WordHuntUIManager::details() {
    if (!wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
    return *wordHuntDetails;
}

void WordHuntUIManager::onEnable() {
    highlightalphabet();
    DailyWordHuntCounter();
}

void WordHuntUIManager::highlightalphabet() {
    ui::setText(wordToSolve, wordToSolveText(details()));
}

void WordHuntUIManager::DailyWordHuntCounter() {
    if (!gameObject().activeInHierarchy()) return;
    // Ends an earlier loop, so enabling the panel again does not leave two running.
    stopAllRoutines();
    // Must be set before the first tick, which would otherwise take the old value for a change of
    // day.
    day_ = localNow(world()).dayNumber();
    tick();
    startRoutine([](WordHuntUIManager* self) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForEndOfFrame{};
            self->tick();
        }
    }(this));
}

void WordHuntUIManager::tick() {
    const LocalTime now = localNow(world());
    if (now.dayNumber() != day_) {
        // Midnight passed (or the clock was moved to another day): the next word.
        day_ = now.dayNumber();
        countDownTimer = 0;
        SetTimeFormat();
        details().DailySetUp(now.dateText(), Constants::Instance().store());
        highlightalphabet();
    }
    // With 86370 of 86400 seconds gone, 30 remain and the text is "00 : 30".
    countDownTimer = static_cast<float>(LocalTime::kDay - now.secondsOfDay());
    SetTimeFormat();
}

void WordHuntUIManager::SetTimeFormat() {
    details().countdownTime = countdownText(countDownTimer);
    ui::setText(timerText, details().countdownTime);
}

void WordHuntUIManager::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    // inspect() passes these two on only as strings, so they are remapped by hand.
    wordToSolve = map.remap(wordToSolve);
    timerText = map.remap(timerText);
}

void WordHuntUIManager::inspect(engine::Inspector& in) {
    in.field("countDownTimer", countDownTimer);
    std::string shown = ui::text(timerText);
    in.field("timerText", shown);
    std::string word = ui::text(wordToSolve);
    in.field("wordToSolve", word);
    in.op("DailyWordHuntCounter", [this] { DailyWordHuntCounter(); });
    in.op("SetTimeFormat", [this] { SetTimeFormat(); });
    in.op("highlightalphabet", [this] { highlightalphabet(); });
}

}  // namespace zoomaloo
