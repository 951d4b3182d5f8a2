#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// A clip as the back end holds it (a mixer chunk, or only a length for the silent one).
using ClipHandle = std::uintptr_t;
// A playing sound; 0 is "none". Ids are not reused while a sound may still be queried.
using VoiceId = std::uint32_t;

struct LoadedClip {
    ClipHandle handle = 0;
    float seconds = 0;  // 0: unknown
    std::string error;  // non-empty: the load failed
};

// Where sounds go. The mixer back end plays them; the silent one keeps the same book-keeping so
// headless runs and machines without a sound device behave the same to the game.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual bool audible() const = 0;
    [[nodiscard]] virtual LoadedClip loadFile(const std::filesystem::path& path) = 0;
    // A whole WAV file image in memory (copied).
    [[nodiscard]] virtual LoadedClip loadWav(std::span<const std::uint8_t> bytes) = 0;
    virtual void freeClip(ClipHandle clip) = 0;

    // The music channel holds one sound; a new one replaces it. Effects overlap on the other
    // channels; 0 when every channel is busy.
    virtual VoiceId playMusic(ClipHandle clip, float volume, bool loop, float fadeInSeconds) = 0;
    virtual VoiceId playEffect(ClipHandle clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice, float fadeOutSeconds) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    [[nodiscard]] virtual bool playing(VoiceId voice) const = 0;
    virtual void pause(VoiceId voice, bool paused) = 0;
    virtual void pauseAll(bool paused) = 0;
    virtual void stopAll() = 0;
    // Advances the back end's own clocks (the silent one ends sounds by their length).
    virtual void update(float /*unscaledSeconds*/) {}
};

// Reads the length of a PCM WAV image (0 when it is not one).
[[nodiscard]] float wavSeconds(std::span<const std::uint8_t> bytes);

}  // namespace engine
