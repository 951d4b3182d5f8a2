#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

// The world's sound service: one music channel (play, stop, fade, loop, volume, ducking) and
// overlapping one-shot or looping effects, with a master, a music and an effects volume.
// Headless runs and machines where no audio device opens use the silent back end (logged once);
// every call then still works and keeps the same book-keeping. Runs on unscaled time: a paused
// game (time scale 0) keeps its music.
class AudioSystem final : public WorldSystem {
  public:
    struct Options {
        bool silent = false;  // headless: never touch a sound device
        int effectChannels = 32;
        int frequency = 44100;
    };

    AudioSystem(World& world, Options options);
    explicit AudioSystem(World& world) : AudioSystem(world, Options{}) {}
    // With a back end of the caller's choosing (tests).
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    [[nodiscard]] bool audible() const { return backend_->audible(); }
    [[nodiscard]] AudioBackend& backend() const { return *backend_; }
    [[nodiscard]] ClipLibrary& clips() { return clips_; }

    // ---- Music --------------------------------------------------------------------------------
    // Replaces what the music channel plays; the same clip already playing is left alone.
    void playMusic(const AudioClip* clip, bool loop = true, float fadeInSeconds = 0);
    void stopMusic(float fadeOutSeconds = 0);
    [[nodiscard]] bool musicPlaying() const;
    [[nodiscard]] const AudioClip* music() const { return music_; }
    void setMusicVolume(float volume);
    [[nodiscard]] float musicVolume() const { return musicVolume_; }
    // Lowers the music to `factor` of its volume for `seconds` of unscaled time (<= 0: until
    // restoreMusic), then restores it.
    void duckMusic(float factor, float seconds = 0);
    void restoreMusic();
    [[nodiscard]] bool musicDucked() const { return duckFactor_ < 1.0f; }
    // The volume the music channel plays at now (music × duck × master).
    [[nodiscard]] float effectiveMusicVolume() const;

    // ---- Effects ------------------------------------------------------------------------------
    // 0 when the clip is null or every channel is busy.
    VoiceId playEffect(const AudioClip* clip, float volume = 1, bool loop = false);
    VoiceId playEffect(std::string_view clipName, float volume = 1);
    void stop(VoiceId voice, float fadeOutSeconds = 0);
    [[nodiscard]] bool playing(VoiceId voice) const;
    // The voice's own volume (before the effects and master volumes).
    void setVoiceVolume(VoiceId voice, float volume);
    void pauseVoice(VoiceId voice, bool paused);
    void setEffectsVolume(float volume);
    [[nodiscard]] float effectsVolume() const { return effectsVolume_; }
    [[nodiscard]] int activeEffects() const;

    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    // Holds every sound (the application lost focus or the game paused its sound).
    void pauseAll(bool paused);
    [[nodiscard]] bool pausedAll() const { return pausedAll_; }
    void stopAll();

    void frame(float dt) override;

  private:
    struct Voice {
        VoiceId id;
        float volume;
    };
    void applyMusicVolume();
    void applyEffectVolumes();
    void prune();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    ClipLibrary clips_;
    std::vector<Voice> voices_;
    const AudioClip* music_ = nullptr;
    VoiceId musicVoice_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    float masterVolume_ = 1;
    float duckFactor_ = 1;
    float duckRemaining_ = 0;
    bool duckTimed_ = false;
    bool pausedAll_ = false;
};

}  // namespace engine
