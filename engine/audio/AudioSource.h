// A component that plays one clip at a time at its volume and pitch, once or looping, on a channel of its
// runtime's audio; it reads as playing until the clip has run out, it is stopped, or another source has
// taken its channel.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

class AudioSource final : public Component {
public:
    static constexpr float minPitch = 0.25f;
    static constexpr float maxPitch = 4.0f;

    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }

    float GetVolume() const { return volume; }
    // Kept within 0..1, whatever is asked.
    void SetVolume(float value);
    float GetPitch() const { return pitch; }
    // The playback rate: 2 sounds an octave higher and runs through the clip in half the time. Kept within
    // minPitch..maxPitch; it applies at once to a sound that plays. The music stream plays at its own rate.
    void SetPitch(float value);

    // Plays the clip from its start, cutting off whatever played before.
    void Play();
    void Stop();
    // Measured in game time, so headless runs and tests see the same thing as a player.
    bool IsPlaying() const;
    // The channel of the last play (Audio::musicStream for music); -1 before any.
    int GetChannel() const { return channel; }

    // Plays on the music stream rather than a sound channel.
    bool music = false;
    // Plays the clip over and over until it is stopped; read at each play.
    bool loop = false;

protected:
    void OnDestroy() override { Stop(); }

private:
    // Seconds of the clip played through, at the pitches it has had.
    double PlayedThrough() const;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playing = false;
    bool looping = false;
    // The game time of the play or of the last change of pitch, and how far into the clip it was then.
    double markedAt = 0.0;
    double playedBefore = 0.0;
    int channel = noChannel;
    static constexpr int noChannel = -2;
};

}  // namespace Engine
