// A component that plays one clip at a time at its volume; it reads as playing until the clip's length has
// passed.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

class AudioSource final : public Component {
public:
    AudioSource();

    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }

    float GetVolume() const { return volume; }
    void SetVolume(float value);

    // Plays the clip from its start, cutting off whatever played before.
    void Play();
    void Stop();
    // Measured in game time, so headless runs and tests see the same thing as a player.
    bool IsPlaying() const;
    int GetChannel() const { return channel; }

protected:
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool playing = false;
    double startedAt = 0.0;
    int channel;
};

}  // namespace Engine
