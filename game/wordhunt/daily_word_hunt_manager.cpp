/*
 * Starts the daily hunt whenever the component is enabled, by handing the local date and the
 * settings store to the shared WordHuntDetails record. That record holds the state and applies the
 * rules; this component keeps just a pointer to it.
 */
#include "game/wordhunt/daily_word_hunt_manager.h"

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "game/run/constants.h"
#include "game/shell/local_time.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

WordHuntDetails& DailyWordHuntManager::details() {
    // Looked up on first use and then kept; a pointer set beforehand is used instead.
    if (!wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
    return *wordHuntDetails;
}

void DailyWordHuntManager::onEnable() {
    details().DailySetUp(localNow(world()).dateText(), Constants::Instance().store());
}

void DailyWordHuntManager::PickWord() {
    details().PickWord(Constants::Instance().store());
}

void DailyWordHuntManager::inspect(engine::Inspector& in) {
    WordHuntDetails& d = details();
    in.field("currentWord", d.currentWord);
    in.field("huntStartDateTime", d.huntStartDateTime);
    in.field("isHuntCompleted", d.isHuntCompleted);
    in.field("isGiftCollected", d.isGiftCollected);
    in.field("isSpawned", d.isSpawned);
    in.field("countdownTime", d.countdownTime);
    // A local copy: the inspector gets the count, and writing to it would not change the record.
    int collected = static_cast<int>(d.collectedLetters.size());
    in.field("collectedLetters", collected);
    in.op("PickWord", [this] { PickWord(); });
    // What touching a letter pickup showing `letter` does (scripts and the inspector).
    in.op("CollectLetter", [this](std::string letter) {
        (void)details().CollectLetter(letter, Constants::Instance().store());
    });
}

}  // namespace zoomaloo
