/*
 * Hands out the sound channels and the music stream to sources, and supplies a device that only
 * writes down what it was asked to play. A source calls Acquire before it plays, asks Holds before
 * it touches the device again, and calls Release once stopped. A source pushed off its channel
 * gets no notice: the slot simply names another holder.
 */
#include "engine/audio/AudioDevice.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Engine {
namespace {

template <typename Entry>
void Record(std::deque<Entry>& record, Entry entry) {
    // Makes room before adding, so the record stays within `kept` entries: the 513th play pushes
    // out the first.
    if (record.size() == NullAudioDevice::kept) {
        record.pop_front();
    }
    record.push_back(std::move(entry));
}

}  // namespace

void NullAudioDevice::PlaySound(int channel, const AudioClip& clip, float volume, float pitch, bool loop) {
    Record(played, Played{channel, clip.GetName(), volume, pitch, loop});
    SetSoundPitch(channel, pitch);
}

void NullAudioDevice::StopSound(int channel) {
    Record(stopped, channel);
}

void NullAudioDevice::SetSoundPitch(int channel, float pitch) {
    if (channel < 0) {
        return;
    }
    // Grows only as far as the channel asked for: a first change on channel 3 makes four entries,
    // with 0 to 2 at pitch 1.
    if (pitches.size() <= static_cast<std::size_t>(channel)) {
        pitches.resize(static_cast<std::size_t>(channel) + 1, 1.0f);
    }
    pitches[static_cast<std::size_t>(channel)] = pitch;
}

float NullAudioDevice::GetPitch(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < pitches.size()
               ? pitches[static_cast<std::size_t>(channel)]
               : 1.0f;
}

void NullAudioDevice::PlayMusic(const AudioClip& clip, float volume) {
    Record(played, Played{Audio::musicStream, clip.GetName(), volume});
}

void NullAudioDevice::StopMusic() {
    Record(stopped, Audio::musicStream);
}

Audio::Audio(Runtime& runtime) : runtime(runtime), device(std::make_unique<NullAudioDevice>()) {}

Audio::~Audio() = default;

void Audio::SetDevice(std::unique_ptr<AudioDevice> next) {
    // The device held before is destroyed here, so a reference taken from Device() must not be
    // kept across this call.
    device = next != nullptr ? std::move(next) : std::make_unique<NullAudioDevice>();
    // A device that comes once the game runs takes up the music where it is meant to be playing; the short
    // sounds it missed are over.
    const AudioSource* tune = music.owner.Get();
    if (tune != nullptr && tune->IsPlaying() && tune->GetClip()) {
        device->PlayMusic(*tune->GetClip(), tune->GetVolume());
    }
}

int Audio::Acquire(AudioSource& source, bool wantsMusic) {
    const double now = runtime.Time();
    if (wantsMusic) {
        music = {&source, Ref<AudioSource>(source), now};
        return musicStream;
    }
    int chosen = -1;
    for (int channel = 0; channel < channelCount; ++channel) {
        const Slot& slot = sounds[channel];
        // The address finds the source's own slot; the live handle rules out one left by a
        // destroyed source whose address is in use again.
        if (slot.holder == &source && slot.owner) {
            chosen = channel;
            break;
        }
        // Notes the lowest free channel but keeps looking, since the source's own may come later.
        if (chosen < 0 && (!slot.owner || !slot.owner->IsPlaying())) {
            chosen = channel;
        }
    }
    if (chosen < 0) {
        chosen = 0;
        for (int channel = 1; channel < channelCount; ++channel) {
            // Strictly less, so of equally old sounds the lowest channel gives way: starts at 3, 1
            // and 1 pick channel 1.
            if (sounds[channel].startedAt < sounds[chosen].startedAt) {
                chosen = channel;
            }
        }
    }
    sounds[chosen] = {&source, Ref<AudioSource>(source), now};
    return chosen;
}

void Audio::Release(const AudioSource& source, int channel) {
    // A source that lost its channel must not empty the new holder's slot.
    if (Holds(source, channel)) {
        SlotOf(channel) = Slot{};
    }
}

bool Audio::Holds(const AudioSource& source, int channel) const {
    if (channel != musicStream && (channel < 0 || channel >= channelCount)) {
        return false;
    }
    return SlotOf(channel).holder == &source;
}

}  // namespace Engine
