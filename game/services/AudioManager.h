// The audio service: the music cycle on one source, sound effects on a pool of three, and the volumes.
#pragma once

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

    static constexpr float stepChangeVolume = 0.05f;
    static constexpr float timeStepChangeVolume = 0.05f;
    static constexpr float maxMusicVolume = 0.4f;

    // Set by the scene before the service is created.
    Engine::Ref<Engine::AudioSource> mainAudio;
    Engine::Ref<Engine::AudioSource> soundAudio1;
    Engine::Ref<Engine::AudioSource> soundAudio2;
    Engine::Ref<Engine::AudioSource> soundAudio3;
    std::vector<Clip> musics;
    Clip clickButton;
    Clip completeConvert;
    Clip hitPick;

    void ChangeMusicVolume(float value);
    void ChangeSoundVolume(float value);
    void DisableVolume();
    void EnableVolume();
    // Starts the next track and schedules itself for the end of it, in place of any cycle already running.
    void PlayMusic();
    // `strength` from 0 to 1 says how much there is to the action (a collection's share of a full stock).
    void PlaySound(TypeSound typeSound, float strength = 1.0f);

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

private:
    Clip currentSoundClip;
    Clip currentMusicClip;
    int numberMusic = 0;
    // How many tracks the cycle runs over before it starts again at the first.
    int countMusic = 0;
    float volumeMusic = 1.0f;
    float volumeSound = 1.0f;
};

}  // namespace Core
