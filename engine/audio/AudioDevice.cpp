#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

AudioDevice* installed = nullptr;
int channels = 0;

}  // namespace

void NullAudioDevice::Play(int channel, const AudioClip& clip, float volume) {
    played.push_back({channel, clip.GetName(), volume});
}

AudioDevice& Audio::Device() {
    return installed != nullptr ? *installed : Null();
}

void Audio::SetDevice(AudioDevice* device) {
    installed = device;
}

NullAudioDevice& Audio::Null() {
    static NullAudioDevice device;
    return device;
}

int Audio::NextChannel() {
    return channels++;
}

}  // namespace Engine
