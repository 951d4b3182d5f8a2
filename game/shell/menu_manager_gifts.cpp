// The main menu's gift boxes: the word-hunt gift and the reward box of a new mission level.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/tutorial/in_run_tutorial.h"
#include "game/shell/audio_manager.h"
#include "game/shell/menu_manager.h"
#include "game/shop/reward_box.h"
#include "game/ui_access.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

void MenuManager::TapToOpenButton1() {
    openBox(Box1, WordHuntGiftBoxMain, WordHuntGiftBoxChild);
}

void MenuManager::TapToOpenButton2() {
    openBox(Box2, MisteryBoxMain, MisteryBoxChild);
}

void MenuManager::openBox(engine::Image* box, engine::GameObject* main, engine::GameObject* child) {
    if (!box || !gameObject().activeInHierarchy()) return;
    engine::Transform& t = box->gameObject().transform();
    // The idle wobble stops; the box squashes, pops open, then gives way to its reward panel.
    engine::tween::kill(t);
    t.setLocalScale({1, 1, 1});
    engine::tween::scaleTo(t, engine::Vec3{1, 0.5f, 1}, 1.0f).setUnscaled();
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioManager::ClipType::scarebox);
    startRoutine([](MenuManager* self, engine::Image* img, engine::GameObject* mainPanel,
                    engine::GameObject* rewardPanel) -> engine::Routine {
        engine::Transform& tr = img->gameObject().transform();
        co_await engine::WaitForSecondsRealtime{1.0f};
        img->setSprite(self->BoxPng);
        engine::tween::scaleTo(tr, 1.0f, 0.1f).setUnscaled();
        if (AudioManager::instance)
            AudioManager::instance->PlaySound(AudioManager::ClipType::purchase);
        co_await engine::WaitForSecondsRealtime{2.0f};
        ui::show(mainPanel, false);
        ui::show(rewardPanel, true);
        img->setSprite(self->CloseBoxPng);
        engine::tween::scaleTo(tr, 0.0f, 0.1f).setUnscaled();
    }(this, box, main, child));
}

void MenuManager::IsWordHuntCompleted(engine::GameObject* giftCollection) {
    engine::Settings& s = Constants::Instance().store();
    // The tutorial's own gift comes first: only marked collected here.
    if (InRunTutorial* tutorial = InRunTutorial::instance) {
        UITutorial& t = tutorial->uiTutorialStep;
        if (t.isFiftyFansAchieved && !t.isTutorialGiftCollected) {
            t.isTutorialGiftCollected = true;
            return;
        }
    }
    WordHuntDetails& hunt = WordHuntDetails::of(world());
    hunt.LoadProgress(s);
    if (hunt.isHuntCompleted && !hunt.isGiftCollected) {
        // The gift of the word that was completed ("CurrentWord" already names the next one),
        // paid in the same step that marks it collected, so it is paid exactly once.
        const WordHuntsDetails gift = hunt.completedGift();
        Constants::Instance().SetTotalBerries(Constants::Instance().TotalBerries() + gift.Berries);
        hunt.CollectGift(s);
        UpdateConstants();
        if (giftCollection) {
            ui::setTextOn(giftCollection->find("Reward/Panel/Text"),
                          "Today's word is yours!\n+" + ui::formatN0(gift.Berries) + " berries");
            ui::show(giftCollection, true);
            ui::show(WordHuntGiftBoxMain, true);
            ui::show(WordHuntGiftBoxChild, false);
            if (Box1) Box1->setSprite(CloseBoxPng);
        }
        return;
    }
    // Otherwise the run controller announces what the run unlocked and counts up the figures.
}

void MenuManager::MysteryBoxOn(engine::GameObject* giftCollection) {
    MissionManager* missions = MissionManager::instance;
    if (missions) missions->LoadData();
    engine::Settings& s = Constants::Instance().store();
    const int level = Constants::Instance().record().MissionNumber;
    // At or past the level due, not only at it: a level skipped between two checks must not end
    // the boxes for good.
    if (!shop::EarnLevelBox(s, level)) return;
    s.flush();
    ui::show(giftCollection, true);
}

}  // namespace zoomaloo
