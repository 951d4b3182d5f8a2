#pragma once

namespace zoomaloo {

// The menu tutorial's record, shared by the scene: its step, whether it is over, whether the
// in-run tutorial reached its checkpoint, and whether the tutorial gift was collected.
struct UITutorial {
    int tutorialStep = 0;
    bool isUITutorialDone = false;
    bool isFiftyFansAchieved = false;
    bool isTutorialGiftCollected = false;

    template <class V>
    void fields(V& v) {
        v("tutorialStep", tutorialStep);
        v("isUITutorialDone", isUITutorialDone);
        v("isFiftyFansAchieved", isFiftyFansAchieved);
        v("isTutorialGiftCollected", isTutorialGiftCollected);
    }
};

}  // namespace zoomaloo
