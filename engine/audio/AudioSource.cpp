#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace Engine {

void AudioSource::SetVolume(float value) {
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Audio& audio = Audio::Of(GetRuntime());
    if (!audio.Holds(*this, channel)) {
        return;
    }
    if (channel == Audio::musicStream) {
        audio.Device().SetMusicVolume(volume);
    } else {
        audio.Device().SetSoundVolume(channel, volume);
    }
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    Audio& audio = Audio::Of(GetRuntime());
    channel = audio.Acquire(*this, music);
    playing = true;
    startedAt = GetRuntime().Time();
    if (channel == Audio::musicStream) {
        audio.Device().PlayMusic(*clip, volume);
    } else {
        audio.Device().PlaySound(channel, *clip, volume);
    }
}

void AudioSource::Stop() {
    if (!playing) {
        return;
    }
    playing = false;
    Audio& audio = Audio::Of(GetRuntime());
    if (audio.Holds(*this, channel)) {
        if (channel == Audio::musicStream) {
            audio.Device().StopMusic();
        } else {
            audio.Device().StopSound(channel);
        }
        audio.Release(*this, channel);
    }
}

bool AudioSource::IsPlaying() const {
    // Within a hair of its end a clip counts as over, as every other wait in game time does.
    return playing && clip && GetRuntime().Time() - startedAt + 1e-9 < clip->GetLength() &&
           Audio::Of(GetRuntime()).Holds(*this, channel);
}

}  // namespace Engine
