// The runtime's audio device on SDL2_mixer: a fixed pool of channels for the sound sources and one more
// for the music stream; each clip becomes a mixer chunk the first time it plays and is kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Frontend {

class SdlAudioDevice final : public Engine::AudioDevice {
public:
    // Null, with the reason, when the machine has no audio device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& reason);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlaySound(int channel, const Engine::AudioClip& clip, float volume) override;
    void SetSoundVolume(int channel, float volume) override;
    void StopSound(int channel) override;
    void PlayMusic(const Engine::AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    struct Chunk {
        std::string name;
        // The mixer plays from these without a copy of its own.
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice(int rate, int channels) : rate(rate), channels(channels) {}
    Mix_Chunk* ChunkOf(const Engine::AudioClip& clip);
    void Play(int mixerChannel, const Engine::AudioClip& clip, float volume);

    int rate;
    int channels;
    // By the clip's address; the runtime's clips live as long as the game.
    std::map<const Engine::AudioClip*, std::unique_ptr<Chunk>> chunks;
};

}  // namespace Frontend
