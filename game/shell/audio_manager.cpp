/*
 * Plays the game's effects and music through the world's audio system and keeps both volumes in
 * the settings store. A single instance is claimed on creation, and start() then loads the volumes
 * and begins the music. Effects are looked up in soundClips and go through playOneShot, which also
 * notes the last one requested. The background clip is remembered in music_, so an environment
 * without its own music keeps the current one. With no audio system, settings and notes still
 * change but nothing is heard.
 */
#include "game/shell/audio_manager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/audio_system.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/env/environment_switch.h"
#include "game/ui_access.h"

namespace zoomaloo {

const char* AudioManager::clipTypeName(ClipType type) {
    // Indexed by the enum's value, so the names must follow the order of ClipType. A missing name
    // at the end would leave a null pointer in the table.
    static constexpr const char* kNames[kClipTypeCount] = {
        "clipsBG",       "horseWalk",      "btnClick",
        "playBtnClick",  "purchase",       "powerEnd",
        "horseChange",   "crash",          "cherryCollect",
        "speed_boost",   "vo_check",       "vo_die",
        "vo_play",       "vo_obs",         "vo_speed",
        "vo_powerup",    "checkpoint",     "jump",
        "noberries",     "death",          "flash_click",
        "screaming",     "small_click",    "horse",
        "bump",          "shoot_fireball", "fly",
        "obstacleshoot", "missiondone",    "highscore",
        "obstacledie",   "portalEnter",    "revive",
        "scarebox",      "reviveTick",     "reviveOver",
        "levelUp",       "scoreUp",        "obstacleBreakStreak",
        "bannerDown",    "SuperPower"};
    const int i = static_cast<int>(type);
    // The range check matters because inspect() casts arbitrary numbers to ClipType.
    return i >= 0 && i < kClipTypeCount ? kNames[i] : "unknown";
}

void AudioManager::onCreate() {
    // Another manager already holds the instance, so this one removes its whole object. The flag
    // stops start() from touching the volumes or the music if it still runs.
    if (!instance.claim(*this)) {
        duplicate_ = true;
        world().destroy(&gameObject());
        return;
    }
    if (auto* r = engine::findService<engine::Random>(world())) random_ = r->stream("AudioManager");
}

void AudioManager::onDestroy() {
    instance.release(*this);
}

engine::AudioSystem* AudioManager::audio() const {
    return world().system<engine::AudioSystem>();
}

void AudioManager::start() {
    if (duplicate_) return;
    engine::Settings& s = Constants::Instance().store();
    // Defaults are written only when the key is absent, so a volume the player has set to 0 stays
    // 0.
    if (!s.hasKey(sound)) s.setFloat(sound, 1.0f);
    if (!s.hasKey(music)) s.setFloat(music, 0.8f);
    const float sfx = s.getFloat(sound, 1.0f);
    const float mus = s.getFloat(music, 0.8f);
    ui::setSliderValue(sfxSlider, sfx);
    ui::setSliderValue(musicSlider, mus);
    if (auto* a = audio()) {
        a->setEffectsVolume(sfx);
        a->setMusicVolume(mus);
    }
    // A new sound player has no music yet: night and snow, which keep the playing clip when a
    // portal leads there, start with the normal music.
    PlayBGSound(ClipType::clipsBG, musicOf(Constants::Instance().currentEnvironment()));
}

const AudioManager::SoundsClips* AudioManager::entry(ClipType type) const {
    for (const auto& e : soundClips)
        if (e.clipType == type) return &e;
    return nullptr;
}

// The label is recorded even if the clip is null or there is no audio system, so lastEffect shows
// what was requested and not what was heard.
void AudioManager::playOneShot(const engine::AudioClip* clip, std::string_view label) {
    lastEffect_.assign(label);
    if (auto* a = audio(); a && clip) a->playEffect(clip);
}

void AudioManager::PlaySound(ClipType type) {
    const SoundsClips* e = entry(type);
    if (!e || e->clips.empty()) return;  // not in the table: nothing plays, no error
    // A single clip is taken without drawing a random number, which leaves the stream where it
    // was. With three clips the pick is 0, 1 or 2.
    const std::size_t pick = e->clips.size() == 1 ? 0 : random_.index(e->clips.size());
    playOneShot(e->clips[pick], clipTypeName(type));
}

void AudioManager::PlayBGSound(ClipType type, Constants::environments environment) {
    const SoundsClips* e = entry(type);
    if (!e) return;
    // SIZE_MAX stands for "no clip of its own", so the check after the switch leaves music_ alone.
    std::size_t index = SIZE_MAX;
    switch (environment) {
        case Constants::environments::normal:
            index = 0;
            break;
        case Constants::environments::halloween:
            index = 1;
            break;
        case Constants::environments::christmas:
            index = 2;
            break;
        default:
            break;  // other environments keep what plays
    }
    // A list that is too short also keeps the current clip: with two clips, christmas asks for
    // index 2 and music_ does not change.
    if (index != SIZE_MAX && index < e->clips.size()) music_ = e->clips[index];
    if (auto* a = audio(); a && music_) a->playMusic(music_, true);
}

// The portal number is the index of its clip. Negative or too large numbers play nothing, and the
// sign is tested before the cast to an unsigned index.
void AudioManager::PlayPortalEnterSound(int portal) {
    const SoundsClips* e = entry(ClipType::portalEnter);
    if (!e || portal < 0 || portal >= static_cast<int>(e->clips.size())) return;
    playOneShot(e->clips[static_cast<std::size_t>(portal)],
                std::string("portalEnter ") + std::to_string(portal));
}

void AudioManager::PlayBtnClickSound() {
    // Taken by position, not by type: the second entry of soundClips must be the button click.
    if (soundClips.size() < 2 || soundClips[1].clips.empty()) return;
    playOneShot(soundClips[1].clips[0], "btnClick");
}

void AudioManager::LowerBGSound(bool lower) {
    const float stored = Constants::Instance().store().getFloat(music, 0.8f);
    // Music stored at 0.1 or less is left as it is, since "lowering" it to 0.1 would make it
    // louder. A stored 0.8 goes to 0.1 and comes back to 0.8, and the setting itself is never
    // changed here.
    if (stored <= 0.1f) return;
    if (auto* a = audio()) a->setMusicVolume(lower ? 0.1f : stored);
}

void AudioManager::PlayVibration() {
    ui::vibrate(world());
}

// The accepted keys are the literal words "Sound" and "Music", separate from the settings keys
// held in sound and music. Any other key does nothing. The slider's value is saved first and then
// applied.
void AudioManager::ChangeVolume(const std::string& key) {
    engine::Settings& s = Constants::Instance().store();
    if (key == "Sound") {
        const float v = ui::sliderValue(sfxSlider, s.getFloat(sound, 1.0f));
        s.setFloat(sound, v);
        if (auto* a = audio()) a->setEffectsVolume(v);
    } else if (key == "Music") {
        const float v = ui::sliderValue(musicSlider, s.getFloat(music, 0.8f));
        s.setFloat(music, v);
        if (auto* a = audio()) a->setMusicVolume(v);
    }
}

void AudioManager::inspect(engine::Inspector& in) {
    in.field("sound", sound);
    in.field("music", music);
    in.field("lastEffect", lastEffect_);
    // A number outside the enum finds no table entry, so PlaySound returns without playing.
    in.op("PlaySound", [this](int type) { PlaySound(static_cast<ClipType>(type)); });
    in.op("PlayBtnClickSound", [this] { PlayBtnClickSound(); });
    in.op("LowerBGSound", [this](bool lower) { LowerBGSound(lower); });
    in.op("ChangeVolume", [this](std::string key) { ChangeVolume(key); });
    in.op("PlayPortalEnterSound", [this](int portal) { PlayPortalEnterSound(portal); });
    in.op("PlayVibration", [this] { PlayVibration(); });
}

}  // namespace zoomaloo
