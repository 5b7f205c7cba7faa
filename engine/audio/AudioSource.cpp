/*
 * Tracks a source's sound in game time and passes changes to the device only while Audio says the
 * source still holds its channel. Play acquires the channel and restarts the clock; SetPitch and
 * IsPlaying work from that clock and ask the device nothing. `playing` stays set when a clip runs
 * out, so IsPlaying works out the end afresh at each call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace Engine {

void AudioSource::SetVolume(float value) {
    // NaN is caught first because std::clamp would let it through.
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

void AudioSource::SetPitch(float value) {
    const float next = std::isnan(value) ? 1.0f : std::clamp(value, minPitch, maxPitch);
    if (playing) {
        // Banks the progress at the old pitch before the new one is set. After 2 s at pitch 1, a
        // change to 2 stores 2, and one second later the clip is 4 s in.
        playedBefore = PlayedThrough();
        markedAt = GetRuntime().Time();
    }
    pitch = next;
    Audio& audio = Audio::Of(GetRuntime());
    if (channel != Audio::musicStream && audio.Holds(*this, channel)) {
        audio.Device().SetSoundPitch(channel, pitch);
    }
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    Audio& audio = Audio::Of(GetRuntime());
    channel = audio.Acquire(*this, music);
    playing = true;
    looping = loop;
    markedAt = GetRuntime().Time();
    playedBefore = 0.0;
    if (channel == Audio::musicStream) {
        audio.Device().PlayMusic(*clip, volume);
    } else {
        audio.Device().PlaySound(channel, *clip, volume, pitch, looping);
    }
}

void AudioSource::Stop() {
    if (!playing) {
        return;
    }
    playing = false;
    Audio& audio = Audio::Of(GetRuntime());
    // If another source has taken the channel, its sound must go on, so the device is told
    // nothing.
    if (audio.Holds(*this, channel)) {
        if (channel == Audio::musicStream) {
            audio.Device().StopMusic();
        } else {
            audio.Device().StopSound(channel);
        }
        audio.Release(*this, channel);
    }
}

double AudioSource::PlayedThrough() const {
    // The music stream plays at its own rate.
    const double rate = channel == Audio::musicStream ? 1.0 : pitch;
    return playedBefore + (GetRuntime().Time() - markedAt) * rate;
}

bool AudioSource::IsPlaying() const {
    if (!playing || !clip || !Audio::Of(GetRuntime()).Holds(*this, channel)) {
        return false;
    }
    // Within a hair of its end a clip counts as over, as every other wait in game time does.
    return looping || PlayedThrough() + 1e-9 < clip->GetLength();
}

}  // namespace Engine
