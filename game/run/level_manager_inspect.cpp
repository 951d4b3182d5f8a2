// What the inspector, the headless dump, scripted set-field / expect field / call and the
// reference remapping of clones see of the run controller: every field group of
// level_manager_fields.h, then the operations the Parts give it (scene-bound handlers included).
#include "engine/animation/animator.h"
#include "engine/core/inspect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/characters/playable_character.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

// Publishes the run controller to tools in two passes: first the data of its three field groups,
// then its operations by name. Each operation is a small lambda that captures this and forwards
// its plain arguments to the method, so virtual methods still reach a subclass's override. A
// caller therefore runs the same code as the game does, with the same side effects and order
// requirements. Public methods that take a character, bounds, a mission or a text pointer have no
// entry here.
void LevelManager::inspect(engine::Inspector& in) {
    // The cast picks one base: all three groups declare a member called fields, so the name looked
    // up on LevelManager itself would be ambiguous.
    in.fields(static_cast<LevelManagerSceneFields&>(*this));
    in.fields(static_cast<LevelManagerLoopFields&>(*this));
    // Members declared directly in LevelManager, such as screenshot, powerupFillTween and
    // isGameOverRoutine_, belong to no group and are not visited.
    in.fields(static_cast<LevelManagerPowerupFields&>(*this));

    // Run lifecycle.
    in.op("PrepareStart", [this] { PrepareStart(); });
    in.op("PrepareStartCountdown", [this] { PrepareStartCountdown(); });
    in.op("LevelStart", [this] { LevelStart(); });
    in.op("InstantiateCharacters", [this] { InstantiateCharacters(); });
    in.op("ResetLevel", [this] { ResetLevel(); });
    in.op("ManageControlScheme", [this] { ManageControlScheme(); });
    in.op("PlayState", [this] { PlayState(); });
    in.op("StartGame", [this] { StartGame(); });
    in.op("onCharacterChange", [this] { onCharacterChange(); });
    in.op("AllCharactersAreDead", [this] { AllCharactersAreDead(); });
    // The base body is empty, so this does something only when a subclass overrides it.
    in.op("LifeLostAction", [this] { LifeLostAction(); });
    // Distance, speed and fans.
    in.op("SetSpeed", [this](float s) { SetSpeed(s); });
    // The base version adds without clamping: from the default Speed of 20, adding 25 gives 45,
    // above the default MaximumSpeed of 40. A negative value slows the run.
    in.op("AddSpeed", [this](float s) { AddSpeed(s); });
    in.op("TemporarilyMultiplySpeed", [this](float f, float d) { TemporarilyMultiplySpeed(f, d); });
    in.op("HandleSpeedFactor", [this] { HandleSpeedFactor(); });
    in.op("CalculateDistance", [this] { CalculateDistance(); });
    in.op("ResetSpeed", [this] { ResetSpeed(); });
    in.op("ResetSpeedCO", [this](float target, float timer) { ResetSpeedCO(target, timer); });
    in.op("Enable_Booster_Powerup", [this] { Enable_Booster_Powerup(); });
    in.op("Disable_Booster_Powerup", [this] { Disable_Booster_Powerup(); });
    in.op("InitialBasePlatforms", [this] { InitialBasePlatforms(); });
    in.op("FinalBasePlatforms", [this] { FinalBasePlatforms(); });
    in.op("DelayInPlatformSpawn", [this] { DelayInPlatformSpawn(); });
    in.op("OffSpecialPowerObject", [this] { OffSpecialPowerObject(); });
    // Leaving the scene.
    in.op("GotoLevel", [this](std::string level) { GotoLevel(level); });
    in.op("GameOverAction", [this] { GameOverAction(); });
    // Sets the restart flags and banks the berries but loads no scene; GotoLevel or GameOverAction
    // does that.
    in.op("RestartLevel", [this](bool direct) { RestartLevel(direct); });
    // Only raises IfClickedLeave, which RestartLevel clears again, so the order of the two calls
    // matters.
    in.op("Run", [this] { Run(); });
    in.op("OpenSettingScreen", [this] { OpenSettingScreen(); });
    in.op("UnpauseGame", [this] { UnpauseGame(); });
    in.op("onClickPrivacyPolicy", [this] { onClickPrivacyPolicy(); });
    in.op("onClickFeedback", [this] { onClickFeedback(); });
    // Interface.
    in.op("CheckControllerPosition", [this] { CheckControllerPosition(); });
    in.op("ChangeController", [this](bool left) { ChangeController(left); });
    in.op("ShowMissionsDesc", [this] { ShowMissionsDesc(); });
    // The lambda owns the string and the method gets a reference to it, so a routine started
    // inside must copy the text, as GotoLevel does.
    in.op("EnableNotEnoughBerriesGO", [this](std::string t) { EnableNotEnoughBerriesGO(t); });
    in.op("DisablenotEnoughBerriesGO", [this] { DisablenotEnoughBerriesGO(); });
    in.op("DisablenotEnoughStickersGO", [this] { DisablenotEnoughStickersGO(); });
    in.op("UpdateLivesUI", [this](int heart) { UpdateLivesUI(heart); });
    in.op("showrewardvideoAds", [this](std::string type) { showrewardvideoAds(type); });
    in.op("OnWatchvideobutton", [this] { OnWatchvideobutton(); });
    // Same as calling showrewardvideoAds with "berries".
    in.op("onWatchAd_Upgrade", [this] { onWatchAd_Upgrade(); });
    // Power-ups, fire buttons and effects.
    in.op("ShowPowerupTimer",
          [this](std::string power, int time, int delay) { ShowPowerupTimer(power, time, delay); });
    in.op("ManuallyFireOn", [this] { ManuallyFireOn(); });
    in.op("ManuallySpecialFireOn", [this] { ManuallySpecialFireOn(); });
    in.op("SpecialPowerRing", [this] { SpecialPowerRing(); });
    in.op("OffSpecialPowerRing", [this] { OffSpecialPowerRing(); });
    in.op("PlayExplosionEffect", [this](engine::Vec3 pos, float r, float g, float b, float a) {
        PlayExplosionEffect(pos, r, g, b, a);
    });
    in.op("RotateBird", [this] { RotateBird(); });
    in.op("ShowTutorialText", [this](std::string text) { ShowTutorialText(text); });
    in.op("PlayDialogTexts", [this](bool newBest) { PlayDialogTexts(newBest); });
    in.op("RechargeFireButtons", [this](float a0) { RechargeFireButtons(a0); });
}

}  // namespace zoomaloo
