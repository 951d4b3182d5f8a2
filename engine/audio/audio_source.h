#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

struct AudioClip;
class AudioSystem;

// A sound on an object: its clip (set directly or by name from the clip library), volume and
// loop flag. A music source plays on the world's music channel; other sources play effects.
// One-shots overlap the source's own sound and each other. Without an AudioSystem in the world
// every call does nothing.
class AudioSource : public Behaviour<AudioSource> {
  public:
    [[nodiscard]] const AudioClip* clip() const { return clip_; }
    void setClip(const AudioClip* clip) { clip_ = clip; }
    // Resolved through the clip library at the next play.
    void setClipName(std::string name) {
        clipName_ = std::move(name);
        clip_ = nullptr;
    }
    [[nodiscard]] float volume() const { return volume_; }
    // Applies to what the source is playing now, one-shots included.
    void setVolume(float volume);
    [[nodiscard]] bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool mute() const { return mute_; }
    void setMute(bool mute);
    [[nodiscard]] bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }
    [[nodiscard]] bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    void play();
    void stop();
    void pause();
    void unPause();
    [[nodiscard]] bool isPlaying() const;
    void playOneShot(const AudioClip* clip, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;
    void inspect(Inspector& inspector) override;

  private:
    [[nodiscard]] AudioSystem* system() const;
    [[nodiscard]] float level(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    const AudioClip* resolve();

    const AudioClip* clip_ = nullptr;
    std::string clipName_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnEnable_ = false;
    bool music_ = false;

    // Runtime state: not copied into instances.
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
    };
    VoiceId voice_ = 0;
    std::array<OneShot, 8> oneShots_{};
    std::size_t nextOneShot_ = 0;

  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Behaviour(o),
          clip_(o.clip_),
          clipName_(o.clipName_),
          volume_(o.volume_),
          loop_(o.loop_),
          mute_(o.mute_),
          playOnEnable_(o.playOnEnable_),
          music_(o.music_) {}
};

}  // namespace engine
