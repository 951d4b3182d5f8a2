#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "game/run/tutorial/gap_lesson_floor.h"
#include "game/run/tutorial/ui_tutorial.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace zoomaloo {

// A new player's first run: the world stops at each lesson, the hand and a short text show
// what to do, and the world moves on once the player has done it (berries, jump, fireball,
// hand layout, high jump, double jump, checkpoint, gaps). It ends by itself and turns into a
// normal run; a skip button shows up half-way. Also the small menu tutorial that points at the
// character screen and its AR button. The step itself is the run controller's tutorialStep,
// which the jump, fire and checkpoint hooks advance.
class InRunTutorial : public engine::Behaviour<InRunTutorial> {
  public:
    static inline engine::WorldInstance<InRunTutorial> instance;

    engine::GameObject* tutObstacle = nullptr;
    engine::GameObject* tutObstacle1 = nullptr;
    engine::GameObject* tutPlatform = nullptr;
    engine::GameObject* tutPlatform1 = nullptr;
    engine::GameObject* tutCheckpoint = nullptr;
    engine::GameObject* ControllerSelectScreen = nullptr;
    engine::GameObject* skipTutorialButton = nullptr;
    std::vector<engine::GameObject*> uiToHideWhileTutorial;
    engine::Animator* mainMenuTutorialHand = nullptr;
    engine::Text* uiTutorialDialogue = nullptr;
    engine::GameObject* parentMask = nullptr;
    engine::GameObject* mainParent = nullptr;
    engine::GameObject* hooflingSelection = nullptr;
    engine::Text* tutorialDoneText = nullptr;  // the lesson-complete banner's text
    UITutorial uiTutorialStep;
    int berriesTarget = 0;  // the berries lesson's goal, drawn from 10 to 20

    void onCreate() override { instance.take(*this); }
    void onDestroy() override { instance.release(*this); }
    // Starts the in-run tutorial when the scene opens with it not done.
    void start() override;
    void inspect(engine::Inspector& inspector) override;

    // The in-run tutorial routine (once per scene).
    void StartTutorial();
    // The lesson-complete banner: `str` with the tick, sliding in after `delay` s.
    void TutorialDone(const std::string& str, float delay);
    void EndTutorial();
    // The skip button: ends the tutorial wherever it waits and starts a normal run.
    void SkipTutorial();
    // The settings' replay switch.
    void ShouldTutorialLoad(bool val);
    // The menu tutorial (character screen, then its AR button).
    void HooflingScreenUITutorial();
    void SetUITutorialStep(int step);
    void UITutorialDialouge(const std::string& message, float x, float y, float z);

    [[nodiscard]] bool running() const { return running_; }
    // The floor opens in the tutorial only while the gap lesson lays its one gap (the
    // checkpoint comes earlier, before anything taught gaps).
    [[nodiscard]] bool gapLessonOn() const { return gapFloor_.laying(); }

  private:
    GapLessonFloor gapFloor_;
    bool running_ = false;
    bool started_ = false;
};

}  // namespace zoomaloo
