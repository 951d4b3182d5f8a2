/*
 * Turns clips and volumes into back-end calls and keeps what the volume sums need: each effect's
 * own volume, the music volume, the duck factor and the master. The level sent is the product of
 * these factors, so a change to one of them sends new products to the voices it affects. Each
 * frame advances the back end, then the duck timer, then forgets voices that have ended.
 */
#include "engine/audio/audio_system.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend> chooseBackend(const AudioSystem::Options& o) {
    if (o.silent) return std::make_unique<SilentBackend>(o.effectChannels);
    std::string error;
    if (auto mixer = MixerBackend::open(o.effectChannels, o.frequency, error)) return mixer;
    spdlog::warn("audio: no sound device ({}); playing silently", error);
    return std::make_unique<SilentBackend>(o.effectChannels);
}
float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioSystem::AudioSystem(World& world, Options options)
    : AudioSystem(world, chooseBackend(options)) {}

// clips_ is built from *backend_, so backend_ must stay declared before it in the class.
AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)), clips_(*backend_) {
    voices_.reserve(64);
}

AudioSystem::~AudioSystem() {
    // Silences the channels first, so no clip is still playing when its handle is freed.
    backend_->stopAll();
    clips_.clear();  // before the back end closes the device
}

// ---- Music --------------------------------------------------------------------------------------

void AudioSystem::playMusic(const AudioClip* clip, bool loop, float fadeInSeconds) {
    if (!clip) return;
    // The new loop and fade arguments are ignored in this case. A clip that has run out is no
    // longer playing and starts again.
    if (clip == music_ && backend_->playing(musicVoice_)) return;
    music_ = clip;
    musicVoice_ = backend_->playMusic(clip->handle, effectiveMusicVolume(), loop, fadeInSeconds);
    // The back end's pauseAll reaches only sounds already started, so one begun during the pause
    // has to be held on its own.
    if (pausedAll_) backend_->pause(musicVoice_, true);
}

void AudioSystem::stopMusic(float fadeOutSeconds) {
    backend_->stop(musicVoice_, fadeOutSeconds);
    // During a fade the id is kept, so musicPlaying() can still follow the voice. music_ is
    // cleared at once, so the same clip can be started anew before the fade ends.
    if (fadeOutSeconds <= 0) musicVoice_ = 0;
    music_ = nullptr;
}

bool AudioSystem::musicPlaying() const {
    return musicVoice_ != 0 && backend_->playing(musicVoice_);
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    applyMusicVolume();
}

// Music 0.8, ducked to 0.5, under a master of 0.5, plays at 0.2.
float AudioSystem::effectiveMusicVolume() const {
    return musicVolume_ * duckFactor_ * masterVolume_;
}

void AudioSystem::duckMusic(float factor, float seconds) {
    // A second duck replaces the first, both factor and timer; factors do not multiply up.
    duckFactor_ = clampVolume(factor);
    duckTimed_ = seconds > 0;
    duckRemaining_ = seconds;
    applyMusicVolume();
}

void AudioSystem::restoreMusic() {
    duckFactor_ = 1;
    duckTimed_ = false;
    applyMusicVolume();
}

void AudioSystem::applyMusicVolume() {
    if (musicVoice_) backend_->setVolume(musicVoice_, effectiveMusicVolume());
}

// ---- Effects ------------------------------------------------------------------------------------

VoiceId AudioSystem::playEffect(const AudioClip* clip, float volume, bool loop) {
    if (!clip) return 0;
    // Dropping ended voices here as well as in frame() keeps the list short when many effects
    // start within one frame.
    prune();
    const float own = clampVolume(volume);
    const VoiceId id =
        backend_->playEffect(clip->handle, own * effectsVolume_ * masterVolume_, loop);
    if (!id) return 0;
    if (pausedAll_) backend_->pause(id, true);
    // Stores the volume before scaling, so later effects or master changes start from it: own 0.5
    // with effects 0.8 and master 0.5 is sent as 0.2.
    voices_.push_back({id, own});
    return id;
}

VoiceId AudioSystem::playEffect(std::string_view clipName, float volume) {
    return playEffect(clips_.get(clipName), volume);
}

void AudioSystem::stop(VoiceId voice, float fadeOutSeconds) {
    // The music's id takes the music path, so music_ and musicVoice_ are cleared along with the
    // sound.
    if (voice == musicVoice_ && voice) {
        stopMusic(fadeOutSeconds);
        return;
    }
    backend_->stop(voice, fadeOutSeconds);
}

bool AudioSystem::playing(VoiceId voice) const {
    return voice != 0 && backend_->playing(voice);
}

void AudioSystem::setVoiceVolume(VoiceId voice, float volume) {
    if (voice != 0 && voice == musicVoice_) {
        setMusicVolume(volume);
        return;
    }
    // An id that is not in the list matches nothing and is ignored.
    for (Voice& v : voices_) {
        if (v.id != voice) continue;
        v.volume = clampVolume(volume);
        backend_->setVolume(voice, v.volume * effectsVolume_ * masterVolume_);
    }
}

void AudioSystem::pauseVoice(VoiceId voice, bool paused) {
    backend_->pause(voice, paused);
}

void AudioSystem::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    applyEffectVolumes();
}

void AudioSystem::applyEffectVolumes() {
    for (const Voice& v : voices_)
        backend_->setVolume(v.id, v.volume * effectsVolume_ * masterVolume_);
}

int AudioSystem::activeEffects() const {
    int n = 0;
    for (const Voice& v : voices_)
        if (backend_->playing(v.id)) ++n;
    return n;
}

void AudioSystem::prune() {
    std::erase_if(voices_, [this](const Voice& v) { return !backend_->playing(v.id); });
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = clampVolume(volume);
    applyMusicVolume();
    applyEffectVolumes();
}

void AudioSystem::pauseAll(bool paused) {
    pausedAll_ = paused;
    backend_->pauseAll(paused);
}

void AudioSystem::stopAll() {
    backend_->stopAll();
    voices_.clear();
    musicVoice_ = 0;
    music_ = nullptr;
}

void AudioSystem::frame(float) {
    // The frame's own argument is ignored in favour of the world's unscaled time.
    const float dt = world_.time().unscaledDeltaTime();
    backend_->update(dt);
    // The duck timer holds while everything is paused, so the music does not come back early on
    // resuming.
    if (duckTimed_ && !pausedAll_) {
        duckRemaining_ -= dt;
        if (duckRemaining_ <= 0) restoreMusic();
    }
    prune();
}

}  // namespace engine
