/*
 * Plays music on one source and effects on a pool of sources, with a looping hum on a source of
 * its own. An effect's kind gives a clip, then a place in the pool picked by the rules table and
 * the record of what each place last started; it is dropped when either step finds nothing. Music
 * advances by scheduling its own next call, and the frame update ends a hum no longer asked for.
 */
#include "game/services/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Core {
namespace {

constexpr std::size_t soundKinds = static_cast<std::size_t>(TypeSound::Count);

// Clicks and hits come in runs and may give way to anything; what tells the player their action went
// through (a quest done, a refusal) holds its place.
constexpr std::array<AudioManager::SoundRule, soundKinds> rules{{
    {2, 0},  // ButtonClick
    {1, 2},  // CompleteConvert
    {2, 1},  // HitPick
    {1, 2},  // LaserStart
    {1, 2},  // LaserStop
    {1, 3},  // Craft
    {1, 3},  // Placed
    {1, 3},  // Collected
    {1, 2},  // FactoryFull
    {1, 4},  // QuestComplete
    {1, 1},  // WindowOpen
    {1, 1},  // WindowClose
    {1, 4},  // Refused
}};
// RuleOf indexes the table by enum value, so the rows must stand in the order of TypeSound, which
// this does not check. Without the count check, a kind added without a row would get {0, 0}.
static_assert(soundKinds == 13, "a rule above for every kind of sound");

bool IsKind(TypeSound typeSound) {
    const auto index = static_cast<int>(typeSound);
    return index >= 0 && index < static_cast<int>(TypeSound::Count);
}

}  // namespace

AudioManager::SoundRule AudioManager::RuleOf(TypeSound typeSound) {
    return IsKind(typeSound) ? rules[static_cast<std::size_t>(typeSound)] : SoundRule{0, 0};
}

void AudioManager::AfterAwake() {
    // Every track of the list takes its turn; a list of one clip repeats it.
    countMusic = static_cast<int>(musics.size());
    RegisterOperation("PlayMusic", [this] { PlayMusic(); });
}

// With the last Hum call in frame 10, the hum lasts through frame 11 and stops in frame 12.
void AudioManager::Update() {
    // One frame's grace: whatever keeps the hum up may come before or after this in a frame.
    if (IsHumming() && GetRuntime().FrameCount() > humFrame + 1) {
        StopHum();
    }
}

void AudioManager::ChangeMusicVolume(float value) {
    volumeMusic = std::min(value, maxMusicVolume);
    if (mainAudio) {
        mainAudio->SetVolume(volumeMusic);
    }
}

void AudioManager::ChangeSoundVolume(float value) {
    volumeSound = value;
    for (Engine::AudioSource* source : SoundSources()) {
        if (source != nullptr) {
            source->SetVolume(value);
        }
    }
    if (humAudio) {
        humAudio->SetVolume(value);
    }
}

void AudioManager::DisableVolume() {
    ChangeMusicVolume(0.0f);
    ChangeSoundVolume(0.0f);
}

// Goes to the top levels, 0.4 for music after the cap and 1.0 for effects; the levels before
// DisableVolume are not remembered.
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
    // Already points at the track after this one: with three tracks it runs 0, 1, 2, 0.
    numberMusic = numberMusic + 1 < countMusic ? numberMusic + 1 : 0;
    mainAudio->SetClip(currentMusicClip);
    mainAudio->Play();
    // A cycle already running is replaced: two would each start the next track when their own ends.
    CancelInvoke("PlayMusic");
    Invoke("PlayMusic", currentMusicClip->GetLength());
}

AudioManager::Clip AudioManager::ClipOf(TypeSound typeSound, float strength) const {
    switch (typeSound) {
        case TypeSound::ButtonClick:
            return clickButton;
        case TypeSound::CompleteConvert:
            return completeConvert;
        case TypeSound::HitPick:
            return hitPick;
        case TypeSound::LaserStart:
            return laserStart;
        case TypeSound::LaserStop:
            return laserStop;
        case TypeSound::Craft:
            return craft;
        case TypeSound::Placed:
            return placed;
        case TypeSound::Collected: {
            if (collected.empty()) {
                return nullptr;
            }
            // Each clip stands for an even share of a full stock; the least collection still has the first.
            const float share = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f);
            const auto count = static_cast<float>(collected.size());
            // With three clips, 0.3 gives ceil(0.9) - 1 = 0, 0.5 gives ceil(1.5) - 1 = 1, and 1
            // gives 2. A share of 0 would give -1, which the max lifts to the first clip.
            const auto index = static_cast<std::size_t>(std::max(0.0f, std::ceil(share * count) - 1.0f));
            return collected[index];
        }
        case TypeSound::FactoryFull:
            return factoryFull;
        case TypeSound::QuestComplete:
            return questComplete;
        case TypeSound::WindowOpen:
            return windowOpen;
        case TypeSound::WindowClose:
            return windowClose;
        case TypeSound::Refused:
            return refused;
        case TypeSound::Count:
            break;
    }
    return nullptr;
}

std::vector<Engine::AudioSource*> AudioManager::SoundSources() const {
    // The order is fixed and empty references stay in as null, because voices is matched to this
    // list by position.
    std::vector<Engine::AudioSource*> sources{soundAudio1.Get(), soundAudio2.Get(), soundAudio3.Get()};
    for (const auto& source : moreSoundAudios) {
        sources.push_back(source.Get());
    }
    return sources;
}

int AudioManager::ChooseSource(TypeSound typeSound, const std::vector<Engine::AudioSource*>& sources) {
    voices.resize(sources.size());
    const SoundRule rule = RuleOf(typeSound);
    int sameKind = 0;
    int oldestSame = -1;
    int free = -1;
    int lightest = -1;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] == nullptr) {
            continue;
        }
        const int at = static_cast<int>(i);
        if (!sources[i]->IsPlaying()) {
            // An idle source's old voice record is skipped here, so nothing has to clear records
            // when a sound ends.
            free = free < 0 ? at : free;
            continue;
        }
        const Voice& voice = voices[i];
        if (voice.kind == typeSound) {
            ++sameKind;
            if (oldestSame < 0 || voice.order < voices[static_cast<std::size_t>(oldestSame)].order) {
                oldestSame = at;
            }
        }
        const int weight = RuleOf(voice.kind).weight;
        if (weight > rule.weight) {
            continue;
        }
        if (lightest < 0) {
            lightest = at;
            continue;
        }
        const Voice& held = voices[static_cast<std::size_t>(lightest)];
        const int heldWeight = RuleOf(held.kind).weight;
        if (weight < heldWeight || (weight == heldWeight && voice.order < held.order)) {
            lightest = at;
        }
    }
    // Checked before free sources: a second Craft restarts the one still sounding even if other
    // sources are idle, and a third ButtonClick takes over the older of two.
    if (sameKind >= rule.voices) {
        return oldestSame;
    }
    // With Craft, Placed and Collected (weight 3) on the only three sources, HitPick (weight 1)
    // gets -1, while Refused (weight 4) takes the one started first.
    return free >= 0 ? free : lightest;
}

void AudioManager::PlaySound(TypeSound typeSound, float strength) {
    // Settled before a source is chosen, so a kind without a clip never cuts off a sound.
    const Clip clip = IsKind(typeSound) ? ClipOf(typeSound, strength) : nullptr;
    if (!clip) {
        return;
    }
    const std::vector<Engine::AudioSource*> sources = SoundSources();
    const int chosen = ChooseSource(typeSound, sources);
    if (chosen < 0) {
        return;
    }
    currentSoundClip = clip;
    Engine::AudioSource& source = *sources[static_cast<std::size_t>(chosen)];
    source.SetClip(clip);
    source.Play();
    voices[static_cast<std::size_t>(chosen)] = {typeSound, ++started};
}

void AudioManager::Hum(float progress) {
    if (!humAudio || !laserHum) {
        return;
    }
    humFrame = GetRuntime().FrameCount();
    const float along = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    humAudio->SetPitch(humLowestPitch + (humHighestPitch - humLowestPitch) * along);
    // Setting the clip and starting only when silent lets the loop run on while later calls just
    // move the pitch, 1.25 at half progress.
    if (!humAudio->IsPlaying()) {
        humAudio->SetClip(laserHum);
        humAudio->loop = true;
        humAudio->Play();
    }
}

// Once stopped, a repeat call returns early, so the stop sound is not played twice; that sound
// goes through the pool and its rules.
void AudioManager::StopHum() {
    if (!IsHumming()) {
        return;
    }
    humAudio->Stop();
    PlaySound(TypeSound::LaserStop);
}

// From 0.4 this takes about eight steps of 0.05, some 0.4 seconds. The source is checked again
// after each wait because it may be gone by then.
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
        // The last step may overshoot, so the volume ends on the exact level.
        mainAudio->SetVolume(volumeMusic);
    }
}

}  // namespace Core
