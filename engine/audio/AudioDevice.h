// Where sounds are heard, per runtime: a device behind a fixed pool of sound channels and one music stream.
// The null device records what played lately; a front end installs a real one.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AudioClip;
class AudioSource;

// What a backend does. Volumes arrive in 0..1, pitches (playback rates) within the sources' range; a looping
// sound plays until it is stopped or its channel plays another.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void PlaySound(int channel, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetSoundVolume(int channel, float volume) = 0;
    virtual void SetSoundPitch(int channel, float pitch) = 0;
    virtual void StopSound(int channel) = 0;
    virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    // A headless game runs for hours: the record keeps this many of the latest plays and stops.
    static constexpr std::size_t kept = 512;

    struct Played {
        int channel;  // Audio::musicStream for the music
        std::string clip;
        float volume;
        float pitch = 1.0f;
        bool loop = false;
    };

    void PlaySound(int channel, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetSoundVolume(int, float) override {}
    void SetSoundPitch(int channel, float pitch) override;
    void StopSound(int channel) override;
    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float) override {}
    void StopMusic() override;
    // The latest plays, oldest first.
    const std::deque<Played>& GetPlayed() const { return played; }
    // The latest channels stopped, in order (Audio::musicStream for the music).
    const std::deque<int>& GetStopped() const { return stopped; }
    // The pitch a sound channel has now: its last play's, or a later change's; 1 before any.
    float GetPitch(int channel) const;

private:
    std::deque<Played> played;
    std::deque<int> stopped;
    std::vector<float> pitches;
};

class Audio final : public RuntimeService {
public:
    static constexpr int channelCount = 8;
    static constexpr int musicStream = -1;

    explicit Audio(Runtime& runtime);
    ~Audio() override;

    static Audio& Of(Runtime& runtime) { return runtime.GetService<Audio>(); }

    AudioDevice& Device() { return *device; }
    // Owned from here on; nullptr puts the null device back.
    void SetDevice(std::unique_ptr<AudioDevice> next);
    // The null device while it is the one installed, else nothing.
    NullAudioDevice* Recorder() { return dynamic_cast<NullAudioDevice*>(device.get()); }

    // A sound channel for the source: the one it holds, else the lowest free one, else the one whose sound
    // began longest ago (its source stops). The music source takes the music stream the same way.
    int Acquire(AudioSource& source, bool music);
    void Release(const AudioSource& source, int channel);
    bool Holds(const AudioSource& source, int channel) const;

private:
    struct Slot {
        // The holder by address, so a source can still stop its sound while it is being destroyed; the
        // handle says whether it is alive.
        const AudioSource* holder = nullptr;
        Ref<AudioSource> owner;
        double startedAt = 0.0;
    };
    Slot& SlotOf(int channel) { return channel == musicStream ? music : sounds[channel]; }
    const Slot& SlotOf(int channel) const { return channel == musicStream ? music : sounds[channel]; }

    Runtime& runtime;
    std::unique_ptr<AudioDevice> device;
    std::array<Slot, channelCount> sounds;
    Slot music;
};

}  // namespace Engine
