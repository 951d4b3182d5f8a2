#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend;

// Clips addressed by name. Loading failures are logged with the name and file and return null;
// asking for an unknown name logs once per name and returns null, so a missing sound plays
// nothing instead of stopping the game.
class ClipLibrary {
  public:
    explicit ClipLibrary(AudioBackend& backend) : backend_(&backend) {}
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    ~ClipLibrary();

    // WAV, OGG (and what else the mixer reads). A name already taken is replaced.
    const AudioClip* loadFile(std::string name, const std::filesystem::path& path);
    // Interleaved signed 16-bit samples (what the synthesiser renders).
    const AudioClip* addPcm(std::string name, std::span<const std::int16_t> samples, int sampleRate,
                            int channels);
    const AudioClip* addWav(std::string name, std::span<const std::uint8_t> wavBytes);
    // Every .wav and .ogg below `dir`, named by their path relative to it without extension.
    int loadDirectory(const std::filesystem::path& dir);

    [[nodiscard]] const AudioClip* find(std::string_view name) const;
    // find(), logging an unknown name once.
    [[nodiscard]] const AudioClip* get(std::string_view name);
    [[nodiscard]] std::size_t size() const { return clips_.size(); }
    void clear();

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    const AudioClip* store(std::string name, LoadedClip loaded, std::string_view from);

    AudioBackend* backend_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>, Hash, std::equal_to<>> clips_;
    std::unordered_set<std::string, Hash, std::equal_to<>> reported_;
};

}  // namespace engine
