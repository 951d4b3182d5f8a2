#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace zoomaloo {

class WordHuntDetails;

// The run's word-hunt pop-up: when a letter is collected it shows the word with the collected
// letters highlighted for a second, and after the last letter the completion screen. Lives on a
// holder that stays active; `popup` is the panel that shows and hides.
class WordHuntPopupManager : public engine::Behaviour<WordHuntPopupManager> {
  public:
    engine::GameObject* popup = nullptr;  // stands for the animation controller's object
    engine::GameObject* wordHuntScreen = nullptr;
    engine::GameObject* completionScreen = nullptr;
    engine::Text* wordToSolve = nullptr;
    WordHuntDetails* wordHuntDetails = nullptr;
    int exitCount = 0;  // how often "Exit" fired (scripted checks)

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // What the letter pickup starts: the word for a second, or the completion sequence.
    void LetterCollected(bool completed);
    void CloseHuntDetailsPopUp();
    void ShowCompletionScreen();
    void highlightalphabet(const std::string& letter);
    // The "Exit" trigger: the panel shrinks away.
    void Exit();

    [[nodiscard]] WordHuntDetails& details();

  private:
    void showPanel();
    void hideAll();
};

}  // namespace zoomaloo
