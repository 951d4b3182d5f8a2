/*
 * Fills the clip library with sounds rendered from recipe files, reusing an earlier rendering when
 * it can. The manifest and recipes are hashed into a key that names a cache folder. A complete
 * folder is read back and rendering is skipped; otherwise other cache entries are removed,
 * everything is rendered, and each clip goes both to the library and to a WAV file. A marker file
 * written last tells a finished folder from an interrupted one.
 */
#include "app/sound_loader.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth/sound_manifest.h"
#include "engine/audio/synth/wav.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// loadCached() refuses a folder without this file, so a start cut off while writing clips renders
// them again.
constexpr const char* kCompleteMarker = "complete";

// Opens at the end so that tellg() gives the size. A file that cannot be opened or fully read
// yields an empty vector, the same as an empty file.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const auto size = static_cast<std::streamsize>(in.tellg());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    return bytes;
}

// FNV-1a: xor a byte in, then multiply, wrapping at 64 bits. The hash is passed by reference so
// successive calls continue it; with n = 0 it stays unchanged.
void hashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
}

// Every recipe byte, plus the running program's size and time (a rebuilt synthesiser may render
// differently, so a new build starts a new cache).
std::string cacheKey(const fs::path& soundsDir, const engine::synth::ManifestResult& manifest) {
    // The standard 64-bit FNV-1a starting value.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto add = [&h](const fs::path& file) {
        const auto bytes = readBytes(file);
        hashBytes(h, bytes.data(), bytes.size());
        // Hashing the length after the bytes marks where a file ends: files "ab" and "c" give a
        // different sequence from "a" and "bc". A missing recipe still adds its zero length.
        const std::uint64_t n = bytes.size();
        hashBytes(h, &n, sizeof n);
    };
    add(soundsDir / "manifest.json");
    for (const auto* list : {&manifest.clips, &manifest.extras})
        for (const auto& entry : *list)
            for (const auto& file : entry.files)
                add(soundsDir / file);
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, the key rests on the recipes alone.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto size = fs::file_size(exe, ec);
        const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
        hashBytes(h, &size, sizeof size);
        hashBytes(h, &time, sizeof time);
    }
    // Sixteen digits plus the terminator; zero padding gives every key the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// Drops folders as well as the extension. It names both the library clip and its WAV file, so
// writing and reading the cache must both go through it, and stems should be unique across the
// manifest.
std::string stem(const std::string& file) {
    return fs::path(file).stem().string();
}

// Reads a complete cache folder back; false (nothing added) when any clip is missing.
bool loadCached(engine::ClipLibrary& library, const engine::synth::ManifestResult& manifest,
                const fs::path& dir, SoundLoadReport& report) {
    std::error_code ec;
    if (!fs::exists(dir / kCompleteMarker, ec)) return false;
    // Everything is read before anything is added, so a false return leaves the library untouched.
    // The failed count may already have risen by then, which is why the caller resets the report.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> clips;
    for (const auto* list : {&manifest.clips, &manifest.extras}) {
        for (const auto& entry : *list) {
            for (const auto& file : entry.files) {
                const fs::path wav = dir / (stem(file) + ".wav");
                if (!fs::exists(wav, ec)) {
                    // A recipe that failed to render has no file: it stays silent again.
                    ++report.failed;
                    continue;
                }
                clips.emplace_back(stem(file), readBytes(wav));
                // A plain WAV header takes 44 bytes, so a file this short holds no samples. An
                // unreadable file arrives here with size 0 and also rejects the whole cache.
                if (clips.back().second.size() <= 44) return false;
            }
        }
    }
    for (auto& [name, bytes] : clips)
        if (library.addWav(name, bytes)) ++report.clips;
    report.cached = true;
    return true;
}

// Clip i belongs to recipe file i; the loop stops at the shorter list.
void addAll(engine::ClipLibrary& library, const engine::synth::RenderedClipType& rendered,
            const engine::synth::ClipEntry& entry, const fs::path& cache, SoundLoadReport& report) {
    for (std::size_t i = 0; i < rendered.clips.size() && i < entry.files.size(); ++i) {
        const auto& pcm = rendered.clips[i];
        // No frames means the recipe failed. No WAV is written for it, and loadCached() later
        // counts that gap as a failure again.
        if (pcm.frames() == 0) {
            ++report.failed;
            continue;
        }
        const std::string name = stem(entry.files[i]);
        if (library.addPcm(name, pcm.samples, pcm.sampleRate, pcm.channels)) ++report.clips;
        // An empty path means caching is off. A write error is only a warning, since the clip has
        // already been offered to the library.
        if (!cache.empty()) {
            if (std::string error = engine::synth::writeWav(pcm, cache / (name + ".wav"));
                !error.empty())
                spdlog::warn("app: sound cache: {}", error);
        }
    }
}

}  // namespace

SoundLoadReport loadSynthesisedSounds(engine::ClipLibrary& library, const fs::path& soundsDir,
                                      const fs::path& cacheDir) {
    SoundLoadReport report;
    const auto manifest = engine::synth::loadManifest(soundsDir / "manifest.json");
    if (!manifest.ok()) {
        spdlog::error("app: sounds not loaded: {}", manifest.error);
        return report;
    }
    fs::path cache;
    if (!cacheDir.empty()) {
        cache = cacheDir / cacheKey(soundsDir, manifest);
        if (loadCached(library, manifest, cache, report)) return report;
        // Drops failures counted by the rejected cache read. Otherwise two missing WAVs followed
        // by a damaged one would add 2 to the count of the new rendering.
        report = {};
        std::error_code ec;
        // Older builds' clips go: one set of sounds is kept.
        for (const auto& old : fs::directory_iterator(cacheDir, ec))
            if (old.path() != cache) fs::remove_all(old.path(), ec);
        // The loop above removes every other entry, so cacheDir must be a folder used for nothing
        // else. This call sets the error code afresh, so only its own failure turns caching off.
        fs::create_directories(cache, ec);
        if (ec) {
            spdlog::warn("app: sound cache {} not usable: {}", cache.string(), ec.message());
            cache.clear();
        }
    }

    const auto bank = engine::synth::renderManifest(soundsDir);
    // The bank lists clip types and extras in manifest order.
    for (std::size_t t = 0; t < bank.types.size() && t < manifest.clips.size(); ++t)
        addAll(library, bank.types[t], manifest.clips[t], cache, report);
    for (std::size_t t = 0; t < bank.extras.size() && t < manifest.extras.size(); ++t)
        addAll(library, bank.extras[t], manifest.extras[t], cache, report);
    // Must stay after both loops, because the marker vouches for the WAV files written before it.
    if (!cache.empty()) std::ofstream(cache / kCompleteMarker) << "1\n";
    return report;
}

}  // namespace app
