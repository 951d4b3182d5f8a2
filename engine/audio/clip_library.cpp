/*
 * Keeps named clips and the back-end handles behind them. Files, WAV images and raw samples are
 * loaded by the back end and then pass through store(), which logs a failure or enters the clip in
 * the map. Raw samples are first wrapped as a WAV image to share that path. Handles are freed
 * through the back end, so it must outlive the library.
 */
#include "engine/audio/clip_library.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/audio/wav_image.h"

namespace engine {

ClipLibrary::~ClipLibrary() {
    clear();
}

void ClipLibrary::clear() {
    // A clip holds its handle as a plain number, so destroying the clip would not release the
    // sound.
    for (auto& [name, clip] : clips_)
        backend_->freeClip(clip->handle);
    clips_.clear();
}

const AudioClip* ClipLibrary::store(std::string name, LoadedClip loaded, std::string_view from) {
    // Returning here leaves an earlier clip of the same name in place.
    if (!loaded.error.empty() || loaded.handle == 0) {
        spdlog::error("audio: clip '{}' from {}: {}", name, from, loaded.error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(AudioClip{name, loaded.seconds, loaded.handle});
    // Taken before the move below, which empties the unique_ptr.
    const AudioClip* out = clip.get();
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        backend_->freeClip(it->second->handle);
        it->second = std::move(clip);
    } else {
        clips_.emplace(std::move(name), std::move(clip));
    }
    return out;
}

const AudioClip* ClipLibrary::loadFile(std::string name, const std::filesystem::path& path) {
    return store(std::move(name), backend_->loadFile(path), path.string());
}

const AudioClip* ClipLibrary::addPcm(std::string name, std::span<const std::int16_t> samples,
                                     int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0 || samples.empty()) {
        spdlog::error("audio: clip '{}' has no samples ({} Hz, {} channels)", name, sampleRate,
                      channels);
        return nullptr;
    }
    const std::vector<std::uint8_t> wav = makeWavImage(samples, sampleRate, channels);
    return store(std::move(name), backend_->loadWav(wav), "rendered samples");
}

const AudioClip* ClipLibrary::addWav(std::string name, std::span<const std::uint8_t> wavBytes) {
    return store(std::move(name), backend_->loadWav(wavBytes), "memory");
}

int ClipLibrary::loadDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    int loaded = 0;
    // The error_code overloads report through ec instead of throwing. An error ends the walk, and
    // the clips loaded so far stay and are counted.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        if (!it->is_regular_file() || (p.extension() != ".wav" && p.extension() != ".ogg"))
            continue;
        // With dir "sounds", "sounds/ui/click.ogg" becomes "ui/click", with forward slashes on
        // every platform. Files differing only in extension share a name, so the one visited later
        // replaces the other.
        std::string name = p.lexically_relative(dir).replace_extension().generic_string();
        if (loadFile(std::move(name), p)) ++loaded;
    }
    if (ec) spdlog::error("audio: cannot read sound folder {}: {}", dir.string(), ec.message());
    return loaded;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

const AudioClip* ClipLibrary::get(std::string_view name) {
    const AudioClip* clip = find(name);
    // reported_ is not emptied by clear(), so a name already warned about stays quiet afterwards.
    if (!clip && reported_.insert(std::string(name)).second)
        spdlog::warn("audio: no clip named '{}'", name);
    return clip;
}

}  // namespace engine
