/*
 * Plays sounds through SDL_mixer. A ClipHandle is a Mix_Chunk pointer stored as an integer, and a
 * VoiceId packs a channel with that channel's play count. started() raises the count at each
 * successful play, and channelOf() turns away ids whose count is out of date, so an old id cannot
 * touch the sound that has since taken its channel. open() brings up the audio subsystem, the
 * device and the channels in that order, and the destructor halts and closes them in reverse.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int mixVolume(float v) {
    // The mixer's scale runs from 0 to 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
int millis(float seconds) {
    return seconds > 0 ? static_cast<int>(seconds * 1000.0f) : 0;
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(int effectChannels, int frequency,
                                                 std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Balances the SDL_InitSubSystem above, since no object exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // One channel more than asked for, to hold the music: 32 effects give 33 channels, with
    // effects on 1 to 32.
    const int channels = Mix_AllocateChannels(effectChannels + 1);
    Mix_ReserveChannels(1);  // channel 0: music, never taken by an effect
    auto backend = std::unique_ptr<MixerBackend>(new MixerBackend(channels));
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // Chunks are converted to the format the device really opened with, so lengths need its byte
    // rate: 44100 Hz, stereo, 16 bits is 176400 bytes a second. If the query fails, the member's
    // default stays.
    if (Mix_QuerySpec(&freq, &format, &chans) != 0)
        backend->bytesPerSecond_ = freq * chans * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return backend;
}

MixerBackend::MixerBackend(int channels) : generation_(static_cast<std::size_t>(channels), 0) {}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

LoadedClip MixerBackend::finish(Mix_Chunk* chunk, const char* what) {
    if (!chunk) return {0, 0, std::string(what) + ": " + Mix_GetError()};
    // alen counts converted bytes: 88200 at 176400 bytes a second is 0.5 seconds.
    const float seconds =
        bytesPerSecond_ > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond_)
                            : 0;
    return {reinterpret_cast<ClipHandle>(chunk), seconds, {}};
}

LoadedClip MixerBackend::loadFile(const std::filesystem::path& path) {
    return finish(Mix_LoadWAV(path.string().c_str()), "cannot load sound");
}

LoadedClip MixerBackend::loadWav(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The mixer converts to the device format, so the chunk owns its own copy.
    return finish(Mix_LoadWAV_RW(rw, 1), "cannot decode sound");
}

void MixerBackend::freeClip(ClipHandle clip) {
    if (!clip) return;
    auto* chunk = reinterpret_cast<Mix_Chunk*>(clip);
    // A chunk must not be freed while a channel plays it.
    for (int ch = 0; ch < static_cast<int>(generation_.size()); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(chunk);
}

VoiceId MixerBackend::started(int channel) {
    auto& g = generation_[static_cast<std::size_t>(channel)];
    // The count has 24 bits and skips 0, the value of a channel not yet used. The first play on
    // channel 3 gives (1 << 8) | 4 = 260, the second 516.
    g = (g + 1) & 0xFFFFFFu;
    if (g == 0) g = 1;
    return (g << 8) | static_cast<std::uint32_t>(channel + 1);
}

int MixerBackend::channelOf(VoiceId voice) const {
    // The low byte holds channel + 1, so id 0 gives -1 and is rejected. Id 260 gives channel 3 and
    // count 1; once that channel has played again its count is 2 and 260 no longer matches.
    const int channel = static_cast<int>(voice & 0xFFu) - 1;
    if (channel < 0 || channel >= static_cast<int>(generation_.size())) return -1;
    return generation_[static_cast<std::size_t>(channel)] == (voice >> 8) ? channel : -1;
}

VoiceId MixerBackend::playMusic(ClipHandle clip, float volume, bool loop, float fadeInSeconds) {
    if (!clip) return 0;
    auto* chunk = reinterpret_cast<Mix_Chunk*>(clip);
    // Halted before the volume changes, so the old music is not heard at the new level.
    Mix_HaltChannel(0);
    Mix_Volume(0, mixVolume(volume));
    const int loops = loop ? -1 : 0;
    const int ch = fadeInSeconds > 0 ? Mix_FadeInChannel(0, chunk, loops, millis(fadeInSeconds))
                                     : Mix_PlayChannel(0, chunk, loops);
    return ch == 0 ? started(0) : 0;
}

VoiceId MixerBackend::playEffect(ClipHandle clip, float volume, bool loop) {
    if (!clip) return 0;
    // Channel -1 asks for any free unreserved channel. Its number is known only afterwards, so the
    // volume follows; a channel keeps the level of its previous sound until then.
    const int ch = Mix_PlayChannel(-1, reinterpret_cast<Mix_Chunk*>(clip), loop ? -1 : 0);
    if (ch < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(ch, mixVolume(volume));
    return started(ch);
}

void MixerBackend::stop(VoiceId voice, float fadeOutSeconds) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    if (fadeOutSeconds > 0)
        Mix_FadeOutChannel(ch, millis(fadeOutSeconds));
    else
        Mix_HaltChannel(ch);
}

void MixerBackend::setVolume(VoiceId voice, float volume) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool MixerBackend::playing(VoiceId voice) const {
    const int ch = channelOf(voice);
    // The count still matches after a sound runs out, until the channel is reused, so the mixer
    // must be asked too. A paused channel counts as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerBackend::pause(VoiceId voice, bool paused) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void MixerBackend::pauseAll(bool paused) {
    // Channel -1 means every channel, the music included.
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerBackend::stopAll() {
    Mix_HaltChannel(-1);
}

}  // namespace engine
