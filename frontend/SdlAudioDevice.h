// The runtime's audio device on SDL2_mixer: a fixed pool of channels for the sound sources and one more
// for the music stream.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace Frontend {

class SdlAudioDevice final : public Engine::AudioDevice {
public:
    // Null, with the reason, when the machine has no audio device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& reason);
    ~SdlAudioDevice() override;

    void PlaySound(int channel, const Engine::AudioClip& clip, float volume) override;
    void SetSoundVolume(int channel, float volume) override;
    void StopSound(int channel) override;
    void PlayMusic(const Engine::AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    SdlAudioDevice() = default;
};

}  // namespace Frontend
