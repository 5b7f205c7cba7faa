// A device that mixes in software: the sound channels and the music stream summed into one mono line at
// the output's rate, with looping, playback rate, a short fade wherever a sound is cut off, and a limiter
// that keeps the sum under a ceiling. A front end feeds its sound card from Render; tests read it directly.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class SoundMixer final : public AudioDevice {
public:
    // The loudest the mix comes out: -1.4 dBFS, under the -1 dBFS that a player's system may already clip.
    static constexpr float ceiling = 0.85f;
    // A sound cut off fades out over this many seconds, so it stops without a click.
    static constexpr double cutFade = 0.004;
    // Seconds the limiter takes to give back most of what it took from a loud moment.
    static constexpr double limiterRelease = 0.15;

    explicit SoundMixer(int outputRate);

    void PlaySound(int channel, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetSoundVolume(int channel, float volume) override;
    void SetSoundPitch(int channel, float pitch) override;
    void StopSound(int channel) override;
    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override { Music().volume = volume; }
    void StopMusic() override { Cut(Music()); }

    // Whether the channel (or Audio::musicStream) still has a sound to play.
    bool IsSounding(int channel) const;

    // The next `frames` of the mix, each in [-ceiling, ceiling].
    void Render(float* out, std::size_t frames);

private:
    using Samples = std::vector<float>;

    struct Voice {
        std::shared_ptr<const Samples> samples;  // null when silent
        double step = 1.0;                       // clip samples per output frame at pitch 1
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // 1 while it plays; a voice cut off falls to 0 and is gone.
        float fade = 1.0f;
        bool fading = false;
    };
    struct Cached {
        std::string name;
        std::shared_ptr<const Samples> samples;
    };

    static constexpr std::size_t musicVoice = Audio::channelCount;

    static bool IsSoundChannel(int channel) { return channel >= 0 && channel < Audio::channelCount; }
    Voice& Music() { return voices[musicVoice]; }

    // The mixer keeps a copy of each clip, so a sound fading out never reads a clip that has gone.
    std::shared_ptr<const Samples> SamplesOf(const AudioClip& clip);
    void Start(Voice& voice, const AudioClip& clip, float volume, float pitch, bool loop);
    // What the voice still had to play goes on as a tail that fades out.
    void Cut(Voice& voice);
    void Add(Voice& voice, float* out, std::size_t frames) const;

    int rate;
    float fadeStep;
    float release;
    float gain = 1.0f;
    std::array<Voice, Audio::channelCount + 1> voices{};
    std::vector<Voice> tails;
    std::map<const AudioClip*, Cached> cache;
};

}  // namespace Engine
