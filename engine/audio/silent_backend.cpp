/*
 * Keeps the books of an audio backend without producing sound. Loading reduces a clip to its
 * length in seconds and hands out a 1-based handle; start() turns a handle into a voice on a
 * channel, and update() counts down that channel's remaining time. Calls that take a voice id go
 * through find(), which turns away ids whose sound has ended or been replaced. Time passes only in
 * update(), so without it a one-shot keeps playing.
 */
#include "engine/audio/silent_backend.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Voice ids carry the channel (low byte, + 1) and a generation, so a stale id never matches
// the channel's next sound.
VoiceId makeId(int channel, std::uint32_t generation) {
    // Channel 0 at generation 1 gives (1 << 8) | 1 = 257. The + 1 keeps the low byte above zero,
    // so 0 can mean "no voice".
    return (generation << 8) | static_cast<std::uint32_t>(channel + 1);
}
}  // namespace

// Index 0 is the music channel, so 32 effect channels make 33 entries; a count of zero or less is
// raised to one.
SilentBackend::SilentBackend(int effectChannels)
    : channels_(static_cast<std::size_t>(effectChannels > 0 ? effectChannels : 1) + 1) {
    clipSeconds_.reserve(64);
}

LoadedClip SilentBackend::loadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {0, 0, "cannot open " + path.string()};
    float seconds = 0;  // compressed files keep an unknown length
    if (path.extension() == ".wav") {
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        seconds = wavSeconds(bytes);
    }
    // The handle is the size after the push, that is index + 1, which leaves 0 for failure.
    clipSeconds_.push_back(seconds);
    return {clipSeconds_.size(), seconds, {}};
}

LoadedClip SilentBackend::loadWav(std::span<const std::uint8_t> bytes) {
    const float seconds = wavSeconds(bytes);
    if (seconds <= 0 && bytes.size() >= 4) {
        // Accept it like the mixer would only when it looks like a WAV at all.
        if (std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "RIFF")
            return {0, 0, "not a WAV image"};
    }
    clipSeconds_.push_back(seconds);
    return {clipSeconds_.size(), seconds, {}};
}

void SilentBackend::freeClip(ClipHandle clip) {
    // The entry is zeroed, not erased, because erasing would shift the index behind each later
    // handle.
    if (clip > 0 && clip <= clipSeconds_.size()) clipSeconds_[clip - 1] = 0;
}

VoiceId SilentBackend::start(int channel, ClipHandle clip, float volume, bool loop) {
    if (clip == 0 || clip > clipSeconds_.size()) return 0;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    // The generation has 24 bits in the id, so it wraps from 0xFFFFFF and skips 0. Raising it also
    // makes the id of a sound replaced here stale, as when new music starts over old.
    c.generation = (c.generation + 1) & 0xFFFFFFu;
    if (c.generation == 0) c.generation = 1;
    c.active = true;
    c.loop = loop;
    c.paused = false;
    const float seconds = clipSeconds_[clip - 1];
    c.remaining = seconds > 0 ? seconds : 1.0f;
    c.volume = volume;
    return makeId(channel, c.generation);
}

VoiceId SilentBackend::playMusic(ClipHandle clip, float volume, bool loop, float) {
    return start(0, clip, volume, loop);
}

VoiceId SilentBackend::playEffect(ClipHandle clip, float volume, bool loop) {
    // Takes the lowest free channel and refuses with 0 when all are busy, rather than cutting off
    // a sound.
    for (std::size_t i = 1; i < channels_.size(); ++i)
        if (!channels_[i].active) return start(static_cast<int>(i), clip, volume, loop);
    return 0;
}

const SilentBackend::Channel* SilentBackend::find(VoiceId voice) const {
    // Voice 0 decodes to channel -1 and is rejected by the range check.
    const int channel = static_cast<int>(voice & 0xFFu) - 1;
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    return c.active && c.generation == (voice >> 8) ? &c : nullptr;
}

void SilentBackend::stop(VoiceId voice, float) {
    if (Channel* c = find(voice)) c->active = false;
}

void SilentBackend::setVolume(VoiceId voice, float volume) {
    if (Channel* c = find(voice)) c->volume = volume;
}

bool SilentBackend::playing(VoiceId voice) const {
    return find(voice) != nullptr;
}

void SilentBackend::pause(VoiceId voice, bool paused) {
    if (Channel* c = find(voice)) c->paused = paused;
}

void SilentBackend::pauseAll(bool paused) {
    pausedAll_ = paused;
}

void SilentBackend::stopAll() {
    for (Channel& c : channels_)
        c.active = false;
}

void SilentBackend::update(float dt) {
    if (pausedAll_) return;
    for (Channel& c : channels_) {
        if (!c.active || c.paused || c.loop) continue;
        c.remaining -= dt;
        if (c.remaining <= 0) c.active = false;
    }
}

float SilentBackend::volumeOf(VoiceId voice) const {
    const Channel* c = find(voice);
    return c ? c->volume : -1.0f;
}

}  // namespace engine
