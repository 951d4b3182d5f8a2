#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer: channel 0 is reserved for music, the others take overlapping effects. Music is a
// fully decoded chunk like the effects, so rendered PCM and files play through one path.
class MixerBackend final : public AudioBackend {
  public:
    // Null when no audio device opens (the caller falls back to the silent back end).
    [[nodiscard]] static std::unique_ptr<MixerBackend> open(int effectChannels, int frequency,
                                                            std::string& error);
    ~MixerBackend() override;

    [[nodiscard]] bool audible() const override { return true; }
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

  private:
    explicit MixerBackend(int channels);
    [[nodiscard]] LoadedClip finish(Mix_Chunk* chunk, const char* what);
    [[nodiscard]] int channelOf(VoiceId voice) const;
    VoiceId started(int channel);

    std::vector<std::uint32_t> generation_;
    int bytesPerSecond_ = 44100 * 4;
};

}  // namespace engine
