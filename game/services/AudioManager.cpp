#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Core {

void AudioManager::AfterAwake() {
    // Every track of the list takes its turn; a list of one clip repeats it.
    countMusic = static_cast<int>(musics.size());
    RegisterOperation("PlayMusic", [this] { PlayMusic(); });
}

void AudioManager::ChangeMusicVolume(float value) {
    volumeMusic = std::min(value, maxMusicVolume);
    if (mainAudio) {
        mainAudio->SetVolume(volumeMusic);
    }
}

void AudioManager::ChangeSoundVolume(float value) {
    volumeSound = value;
    for (auto* source : {&soundAudio1, &soundAudio2, &soundAudio3}) {
        if (*source) {
            (*source)->SetVolume(value);
        }
    }
}

void AudioManager::DisableVolume() {
    ChangeMusicVolume(0.0f);
    ChangeSoundVolume(0.0f);
}

void AudioManager::EnableVolume() {
    ChangeMusicVolume(1.0f);
    ChangeSoundVolume(1.0f);
}

void AudioManager::PlayMusic() {
    if (musics.empty() || !mainAudio) {
        Engine::Log::Error("No music to play");
        return;
    }
    currentMusicClip = musics[static_cast<std::size_t>(numberMusic) % musics.size()];
    numberMusic = numberMusic + 1 < countMusic ? numberMusic + 1 : 0;
    mainAudio->SetClip(currentMusicClip);
    mainAudio->Play();
    // A cycle already running is replaced: two would each start the next track when their own ends.
    CancelInvoke("PlayMusic");
    Invoke("PlayMusic", currentMusicClip->GetLength());
}

void AudioManager::PlaySound(TypeSound typeSound, float /*strength*/) {
    Clip clip;
    switch (typeSound) {
        case TypeSound::ButtonClick:
            clip = clickButton;
            break;
        case TypeSound::CompleteConvert:
            clip = completeConvert;
            break;
        case TypeSound::HitPick:
            clip = hitPick;
            break;
        default:
            return;
    }
    currentSoundClip = clip;
    Engine::AudioSource* source = soundAudio3.Get();
    if (soundAudio1 && !soundAudio1->IsPlaying()) {
        source = soundAudio1.Get();
    } else if (soundAudio2 && !soundAudio2->IsPlaying()) {
        source = soundAudio2.Get();
    }
    if (source != nullptr) {
        source->SetClip(clip);
        source->Play();
    }
}

Engine::Routine AudioManager::CoTakeOffMusic() {
    while (mainAudio && mainAudio->GetVolume() > 0.0f) {
        mainAudio->SetVolume(mainAudio->GetVolume() - stepChangeVolume);
        co_await Engine::Seconds{timeStepChangeVolume};
    }
}

Engine::Routine AudioManager::CoChangeAudio() {
    while (mainAudio && mainAudio->GetVolume() > 0.0f) {
        mainAudio->SetVolume(mainAudio->GetVolume() - stepChangeVolume);
        co_await Engine::Seconds{timeStepChangeVolume};
    }
    StartRoutine(CoPlayMusic());
}

Engine::Routine AudioManager::CoPlayMusic() {
    if (!mainAudio) {
        co_return;
    }
    mainAudio->SetClip(currentMusicClip);
    mainAudio->Play();
    while (mainAudio && mainAudio->GetVolume() < volumeMusic) {
        mainAudio->SetVolume(mainAudio->GetVolume() + stepChangeVolume);
        co_await Engine::Seconds{timeStepChangeVolume};
    }
    if (mainAudio) {
        mainAudio->SetVolume(volumeMusic);
    }
}

}  // namespace Core
