#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace Engine {

AudioSource::AudioSource() : channel(Audio::NextChannel()) {}

void AudioSource::SetVolume(float value) {
    volume = value;
    Audio::Device().SetVolume(channel, value);
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing = true;
    startedAt = GetRuntime().Time();
    Audio::Device().Play(channel, *clip, volume);
}

void AudioSource::Stop() {
    if (playing) {
        playing = false;
        Audio::Device().Stop(channel);
    }
}

bool AudioSource::IsPlaying() const {
    // Within a hair of its end a clip counts as over, as every other wait in game time does.
    return playing && clip && GetRuntime().Time() - startedAt + 1e-9 < clip->GetLength();
}

}  // namespace Engine
