// Where sounds are heard: the null device records what played; a real device plays it.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Channels are numbered by the runtime, one per audio source.
    virtual void Play(int channel, const AudioClip& clip, float volume) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    struct Played {
        int channel;
        std::string clip;
        float volume;
    };

    void Play(int channel, const AudioClip& clip, float volume) override;
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    const std::vector<Played>& GetPlayed() const { return played; }

private:
    std::vector<Played> played;
};

// The device the sources talk to; the null device until the front end installs a real one.
class Audio {
public:
    static AudioDevice& Device();
    // Not owned; pass nullptr to go back to the null device.
    static void SetDevice(AudioDevice* device);
    static NullAudioDevice& Null();
    static int NextChannel();
};

}  // namespace Engine
