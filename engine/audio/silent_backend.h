#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing but keeps time: a sound "plays" for its clip's length (a second when the length
// is unknown), loops until stopped, and pausing holds its clock. Same channel count as the mixer,
// so the game meets the same limits in headless runs.
class SilentBackend final : public AudioBackend {
  public:
    explicit SilentBackend(int effectChannels = 32);

    [[nodiscard]] bool audible() const override { return false; }
    [[nodiscard]] LoadedClip loadFile(const std::filesystem::path& path) override;
    [[nodiscard]] LoadedClip loadWav(std::span<const std::uint8_t> bytes) override;
    void freeClip(ClipHandle clip) override;
    VoiceId playMusic(ClipHandle clip, float volume, bool loop, float fadeInSeconds) override;
    VoiceId playEffect(ClipHandle clip, float volume, bool loop) override;
    void stop(VoiceId voice, float fadeOutSeconds) override;
    void setVolume(VoiceId voice, float volume) override;
    [[nodiscard]] bool playing(VoiceId voice) const override;
    void pause(VoiceId voice, bool paused) override;
    void pauseAll(bool paused) override;
    void stopAll() override;
    void update(float unscaledSeconds) override;

    // For tests: the volume a voice was last given (-1 when it is not playing).
    [[nodiscard]] float volumeOf(VoiceId voice) const;

  private:
    struct Channel {
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        float remaining = 0;
        float volume = 1;
    };
    VoiceId start(int channel, ClipHandle clip, float volume, bool loop);
    [[nodiscard]] const Channel* find(VoiceId voice) const;
    Channel* find(VoiceId voice) {
        return const_cast<Channel*>(static_cast<const SilentBackend*>(this)->find(voice));
    }

    std::vector<Channel> channels_;   // 0: music
    std::vector<float> clipSeconds_;  // by handle - 1
    bool pausedAll_ = false;
};

}  // namespace engine
