#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"
#include "engine/random/random.h"
#include "game/run/constants.h"

namespace engine {
struct AudioClip;
class AudioSystem;
class Slider;
}  // namespace engine

namespace zoomaloo {

// The sound player: every effect by clip type, the environment's music, ducking under the revive
// screen, vibration, and the two stored volumes with their sliders. One per scene.
class AudioManager : public engine::Behaviour<AudioManager> {
  public:
    enum class ClipType : int {
        clipsBG = 0,
        horseWalk,
        btnClick,
        playBtnClick,
        purchase,
        powerEnd,
        horseChange,
        crash,
        cherryCollect,
        speed_boost,
        vo_check,
        vo_die,
        vo_play,
        vo_obs,
        vo_speed,
        vo_powerup,
        checkpoint,
        jump,
        noberries,
        death,
        flash_click,
        screaming,
        small_click,
        horse,
        bump,
        shoot_fireball,
        fly,
        obstacleshoot,
        missiondone,
        highscore,
        obstacledie,
        portalEnter,
        revive,
        scarebox,
        reviveTick,
        reviveOver,
        levelUp,
        scoreUp,
        obstacleBreakStreak,
        bannerDown,
        SuperPower,
    };
    static constexpr int kClipTypeCount = 41;

    struct SoundsClips {
        std::string name;
        ClipType clipType = ClipType::clipsBG;
        std::vector<const engine::AudioClip*> clips;
    };

    static inline engine::WorldInstance<AudioManager> instance;

    std::vector<SoundsClips> soundClips;
    engine::Slider* sfxSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    std::string sound = "Sound";
    std::string music = "Music";

    void onCreate() override;
    void start() override;
    void onDestroy() override;
    void inspect(engine::Inspector& inspector) override;

    void PlaySound(ClipType type);
    void PlayBGSound(ClipType type, Constants::environments environment);
    void PlayPortalEnterSound(int portal);
    void PlayBtnClickSound();
    void LowerBGSound(bool lower);
    void PlayVibration();
    void ChangeVolume(const std::string& key);

    // What played last (for the inspector and scripted checks).
    [[nodiscard]] const std::string& lastEffect() const { return lastEffect_; }
    [[nodiscard]] const engine::AudioClip* currentMusic() const { return music_; }

    // The clip type's name as it stands in the sound table ("cherryCollect").
    static const char* clipTypeName(ClipType type);

  private:
    engine::AudioSystem* audio() const;
    const SoundsClips* entry(ClipType type) const;
    // The label goes into a kept string: a sound played mid-run allocates nothing.
    void playOneShot(const engine::AudioClip* clip, std::string_view label);

    bool duplicate_ = false;
    const engine::AudioClip* music_ = nullptr;
    std::string lastEffect_;
    engine::Random random_{0xA0D10};
};

}  // namespace zoomaloo
