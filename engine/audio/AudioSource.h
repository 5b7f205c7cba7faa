// A component that plays one clip at a time at its volume, on a channel of its runtime's audio; it reads
// as playing until the clip's length has passed or another source has taken its channel.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

class AudioSource final : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }

    float GetVolume() const { return volume; }
    // Kept within 0..1, whatever is asked.
    void SetVolume(float value);

    // Plays the clip from its start, cutting off whatever played before.
    void Play();
    void Stop();
    // Measured in game time, so headless runs and tests see the same thing as a player.
    bool IsPlaying() const;
    // The channel of the last play (Audio::musicStream for music); -1 before any.
    int GetChannel() const { return channel; }

    // Plays on the music stream rather than a sound channel.
    bool music = false;

protected:
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool playing = false;
    double startedAt = 0.0;
    int channel = noChannel;
    static constexpr int noChannel = -2;
};

}  // namespace Engine
