// The runtime's audio device on SDL2_mixer: the mixer opens the sound card and hands each buffer to our own
// software mixer, which plays the sound channels and the music stream with looping, pitch and a limiter.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/SoundMixer.h"

namespace Frontend {

class SdlAudioDevice final : public Engine::AudioDevice {
public:
    // Null, with the reason, when the machine has no audio device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& reason);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlaySound(int channel, const Engine::AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetSoundVolume(int channel, float volume) override;
    void SetSoundPitch(int channel, float pitch) override;
    void StopSound(int channel) override;
    void PlayMusic(const Engine::AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    SdlAudioDevice(int rate, int channels) : rate(rate), channels(channels), mixer(rate) {}
    // Runs on the sound card's thread: fills `bytes` of 16-bit samples with the next stretch of the mix.
    static void Fill(void* device, std::uint8_t* stream, int bytes);

    int rate;
    int channels;
    // The game's thread changes what plays while the sound card's thread mixes it.
    std::mutex lock;
    Engine::SoundMixer mixer;
};

}  // namespace Frontend
