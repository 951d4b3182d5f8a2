// What the inspector, the headless dump and scripted calls see of the run controller.
#include "engine/core/inspect.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

// Publishes the run controller's state and its operations under text names, so that a tool or a
// script can read a value or start an action without calling the class directly. Each field name
// is paired with the member itself. Each operation is a small lambda that forwards to the method
// of the same name and adds no check of its own. The lambdas hold a bare pointer to the
// controller, so they may be called only while it exists.
void LevelManager::inspect(engine::Inspector& in) {
    in.field("Speed", Speed);
    in.field("InitialSpeed", InitialSpeed);
    in.field("MaximumSpeed", MaximumSpeed);
    in.field("Reset_Speed", Reset_Speed);
    in.field("SpeedAcceleration", SpeedAcceleration);
    in.field("DistanceTraveled", DistanceTraveled);
    in.field("fansCounter", fansCounter);
    in.field("collectablesCount", collectablesCount);
    in.field("checkpointDistance", checkpointDistance);
    in.field("portalDistance", portalDistance);
    in.field("powerupDistance", powerupDistance);
    in.field("canSpawnCheckPoints", canSpawnCheckPoints);
    in.field("canSpawnPortals", canSpawnPortals);
    in.field("canSpawnPowerup", canSpawnPowerup);
    in.field("canSpawnChristmasObj", canSpawnChristmasObj);
    in.field("BossBeeDistance", BossBeeDistance);
    in.field("SpecialPowerMainDistance", SpecialPowerMainDistance);
    in.field("bgIndex", bgIndex);
    in.field("passedHighscore", passedHighscore);
    in.field("tutorialStep", tutorialStep);
    in.field("isFallenToPit", isFallenToPit);
    in.field("lifeBeforefallingToPit", lifeBeforefallingToPit);
    in.field("isReviving", isReviving);
    in.field("prevLives", prevLives);
    in.field("IfClickedLeave", IfClickedLeave);
    in.field("canShowAd", canShowAd);
    in.field("isChooseController", isChooseController);
    in.field("ControlScheme", ControlScheme);
    in.field("newPlayerObj", newPlayerObj);
    in.op("PlayState", [this] { PlayState(); });
    in.op("StartGame", [this] { StartGame(); });
    in.op("GameOverAction", [this] { GameOverAction(); });
    // GotoLevel copies the name into its routine, so this argument may end with the call. An empty
    // name leads to StartScreen.
    in.op("GotoLevel", [this](std::string level) { GotoLevel(level); });
    // Sets up the restart and banks berries if leaving was clicked, but loads no scene. A script
    // that wants the reload has to call GotoLevel or GameOverAction as well.
    in.op("RestartLevel", [this](bool direct) { RestartLevel(direct); });
    in.op("Run", [this] { Run(); });
    in.op("ChangeController", [this](bool left) { ChangeController(left); });
    // Takes effect at the end of the frame, so the screen is not up yet when the call returns.
    in.op("OpenSettingScreen", [this] { OpenSettingScreen(); });
    in.op("UnpauseGame", [this] { UnpauseGame(); });
    in.op("ResetSpeed", [this] { ResetSpeed(); });
    in.op("SetSpeed", [this](float s) { SetSpeed(s); });
    in.op("AddSpeed", [this](float s) { AddSpeed(s); });
    // Factor first, then seconds: 2 and 3 double the speed for about 3 s.
    in.op("TemporarilyMultiplySpeed", [this](float f, float d) { TemporarilyMultiplySpeed(f, d); });
    in.op("Enable_Booster_Powerup", [this] { Enable_Booster_Powerup(); });
    in.op("Disable_Booster_Powerup", [this] { Disable_Booster_Powerup(); });
    in.op("InitialBasePlatforms", [this] { InitialBasePlatforms(); });
    in.op("FinalBasePlatforms", [this] { FinalBasePlatforms(); });
    in.op("EnableNotEnoughBerriesGO", [this](std::string t) { EnableNotEnoughBerriesGO(t); });
    in.op("DisablenotEnoughBerriesGO", [this] { DisablenotEnoughBerriesGO(); });
    in.op("onCharacterChange", [this] { onCharacterChange(); });
    in.op("onClickPrivacyPolicy", [this] { onClickPrivacyPolicy(); });
    in.op("onClickFeedback", [this] { onClickFeedback(); });
}

}  // namespace zoomaloo
