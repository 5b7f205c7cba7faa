// The audio service: the music cycle on one source, sound effects on a pool of sources shared by kind and
// weight, the laser's looping hum, and the volumes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace Core {

class AudioManager final : public Singleton<AudioManager> {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    // How a kind of sound shares the effect sources: at most `voices` of it sound at once (one more replaces
    // the oldest of them), and when every source is busy it takes the place of the lightest sound of no
    // more `weight` than its own, else it is not heard.
    struct SoundRule {
        int voices;
        int weight;
    };

    static constexpr float stepChangeVolume = 0.05f;
    static constexpr float timeStepChangeVolume = 0.05f;
    static constexpr float maxMusicVolume = 0.4f;
    // The hum's pitch at a fresh unit and as the unit comes loose.
    static constexpr float humLowestPitch = 1.0f;
    static constexpr float humHighestPitch = 1.5f;

    // Set by the scene before the service is created.
    Engine::Ref<Engine::AudioSource> mainAudio;
    Engine::Ref<Engine::AudioSource> soundAudio1;
    Engine::Ref<Engine::AudioSource> soundAudio2;
    Engine::Ref<Engine::AudioSource> soundAudio3;
    // Effect sources beyond the first three, so that effects seldom cut each other off.
    std::vector<Engine::Ref<Engine::AudioSource>> moreSoundAudios;
    // The laser's hum loops here, never on an effect source; without it the laser is silent while it cuts.
    Engine::Ref<Engine::AudioSource> humAudio;
    std::vector<Clip> musics;
    Clip clickButton;
    Clip completeConvert;
    Clip hitPick;
    Clip laserStart;
    Clip laserHum;
    Clip laserStop;
    Clip craft;
    Clip placed;
    // From the smallest collection to a full stock's.
    std::vector<Clip> collected;
    Clip factoryFull;
    Clip questComplete;
    Clip windowOpen;
    Clip windowClose;
    Clip refused;

    static SoundRule RuleOf(TypeSound typeSound);

    void ChangeMusicVolume(float value);
    void ChangeSoundVolume(float value);
    void DisableVolume();
    void EnableVolume();
    // Starts the next track and schedules itself for the end of it, in place of any cycle already running.
    void PlayMusic();
    // `strength` from 0 to 1 says how much there is to the action (a collection's share of a full stock).
    void PlaySound(TypeSound typeSound, float strength = 1.0f);
    // The laser's hum, from the first call on, its pitch rising with `progress` through the unit being cut
    // (0 fresh, 1 coming loose). Whatever hums calls this every frame: a frame without a call ends the hum,
    // so a laser that goes away mid-cut does not leave it behind.
    void Hum(float progress);
    // Ends the hum with the laser's stop sound; nothing while there is no hum.
    void StopHum();
    bool IsHumming() const { return humAudio && humAudio->IsPlaying(); }

    // Volume fades in steps; nothing in the game starts them, they are there for designers' controls.
    Engine::Routine CoTakeOffMusic();
    Engine::Routine CoChangeAudio();
    Engine::Routine CoPlayMusic();

    float GetVolumeMusic() const { return volumeMusic; }
    float GetVolumeSound() const { return volumeSound; }
    const Clip& GetCurrentSoundClip() const { return currentSoundClip; }
    const Clip& GetCurrentMusicClip() const { return currentMusicClip; }
    int GetNumberMusic() const { return numberMusic; }

protected:
    void AfterAwake() override;
    void Update() override;

private:
    // What an effect source plays now, as far as the pool goes.
    struct Voice {
        TypeSound kind = TypeSound::Count;
        std::uint64_t order = 0;  // higher for a later start
    };

    Clip ClipOf(TypeSound typeSound, float strength) const;
    std::vector<Engine::AudioSource*> SoundSources() const;
    // The source the sound should play on among `sources`, or -1 when it is not to be heard.
    int ChooseSource(TypeSound typeSound, const std::vector<Engine::AudioSource*>& sources);

    Clip currentSoundClip;
    Clip currentMusicClip;
    int numberMusic = 0;
    // How many tracks the cycle runs over before it starts again at the first.
    int countMusic = 0;
    float volumeMusic = 1.0f;
    float volumeSound = 1.0f;
    // By the sources' places in the pool.
    std::vector<Voice> voices;
    std::uint64_t started = 0;
    // The frame of the last call to Hum.
    long long humFrame = 0;
};

}  // namespace Core
