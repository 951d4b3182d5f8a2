/*
 * Plays a component's sound through the world's AudioSystem, which is looked up again on each
 * call. A source flagged as music uses the shared music channel and recognises its own sound there
 * by comparing clips, while other sources keep the voice id of their last play. One-shots go into
 * a ring of recent voices so later volume changes can reach them. Disabling stops the main sound
 * but lets one-shots ring out.
 */
#include "engine/audio/audio_source.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem* AudioSource::system() const {
    return world().system<AudioSystem>();
}

// A name is looked up only while no clip is set, and the result is cached. A failed lookup leaves
// clip_ null, so the next play tries again.
const AudioClip* AudioSource::resolve() {
    if (!clip_ && !clipName_.empty())
        if (AudioSystem* s = system()) clip_ = s->clips().get(clipName_);
    return clip_;
}

void AudioSource::play() {
    AudioSystem* s = system();
    if (!s) return;
    const AudioClip* c = resolve();
    if (!c) return;
    if (music_) {
        // Set first, so the new music starts at this source's level.
        s->setMusicVolume(level(1));
        s->playMusic(c, loop_);
        voice_ = 0;
        return;
    }
    s->stop(voice_);
    voice_ = s->playEffect(c, level(1), loop_);
}

void AudioSource::stop() {
    AudioSystem* s = system();
    if (!s) return;
    if (music_) {
        // Another source may have taken the music channel since; its music must keep playing.
        if (s->music() == clip_) s->stopMusic();
        return;
    }
    s->stop(voice_);
    voice_ = 0;
}

void AudioSource::pause() {
    if (AudioSystem* s = system(); s && voice_) s->pauseVoice(voice_, true);
}

void AudioSource::unPause() {
    if (AudioSystem* s = system(); s && voice_) s->pauseVoice(voice_, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = system();
    if (!s) return false;
    if (music_) return clip_ && s->music() == clip_ && s->musicPlaying();
    return s->playing(voice_);
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
    AudioSystem* s = system();
    if (!s || !clip) return;
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId v = s->playEffect(clip, level(scale), false);
    if (!v) return;
    // The scale is kept so setVolume can recompute the level: volume 0.2 with scale 1.5 gives 0.3.
    // After slot 7 the index wraps to 0, so a ninth one-shot takes the first one's slot.
    oneShots_[nextOneShot_] = {v, scale};
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* s = system();
    if (!s) return;
    if (music_) {
        if (clip_ && s->music() == clip_) s->setMusicVolume(level(1));
        return;
    }
    s->setVoiceVolume(voice_, level(1));
    for (const OneShot& o : oneShots_)
        if (s->playing(o.voice)) s->setVoiceVolume(o.voice, level(o.scale));
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    // Pushes the level again with volume_ unchanged: 0 while muted, the old volume after unmuting.
    setVolume(volume_);
}

void AudioSource::onEnable() {
    if (playOnEnable_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::inspect(Inspector& in) {
    in.field("clip", clipName_);
    in.field("volume", volume_);
    in.field("loop", loop_);
    in.field("mute", mute_);
    in.field("playOnAwake", playOnEnable_);
    in.op("Play", [this] { play(); });
    in.op("Stop", [this] { stop(); });
}

}  // namespace engine
