// Sounds and music through SDL2_mixer.
#include "frontend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "frontend/QuietStandardError.h"
#include "frontend/SampleConverter.h"

namespace Frontend {
namespace {

// The mixer channel after the sound channels carries the music.
constexpr int musicChannel = Engine::Audio::channelCount;
// A short buffer keeps the clicks and the laser's hits close to the presses that make them.
constexpr int bufferFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool IsSoundChannel(int channel) {
    return channel >= 0 && channel < Engine::Audio::channelCount;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& reason) {
    // With no sound card the system libraries complain on standard error; SDL's reason is the one line.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer may take another rate or channel count than asked; the samples follow what it took.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 ||
        channels <= 0) {
        reason = "the device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Engine::Audio::channelCount + 1);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, channels));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Nothing may play from the chunks' samples once they are gone.
    Mix_HaltChannel(-1);
    for (const auto& [clip, chunk] : chunks) {
        Mix_FreeChunk(chunk->chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const Engine::AudioClip& clip) {
    auto found = chunks.find(&clip);
    if (found != chunks.end() && found->second->name == clip.GetName()) {
        return found->second->chunk;
    }
    if (found != chunks.end()) {
        Mix_FreeChunk(found->second->chunk);
        chunks.erase(found);
    }
    auto made = std::make_unique<Chunk>();
    made->name = clip.GetName();
    made->samples = SampleConverter::ToDevice(clip.GetSamples(), clip.GetSampleRate(), rate, channels);
    if (made->samples.empty()) {
        return nullptr;
    }
    made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                    static_cast<Uint32>(made->samples.size() * sizeof(std::int16_t)));
    if (made->chunk == nullptr) {
        return nullptr;
    }
    Mix_Chunk* chunk = made->chunk;
    chunks.emplace(&clip, std::move(made));
    return chunk;
}

void SdlAudioDevice::Play(int mixerChannel, const Engine::AudioClip& clip, float volume) {
    Mix_HaltChannel(mixerChannel);
    if (Mix_Chunk* chunk = ChunkOf(clip)) {
        Mix_Volume(mixerChannel, MixerVolume(volume));
        Mix_PlayChannel(mixerChannel, chunk, 0);
    }
}

void SdlAudioDevice::PlaySound(int channel, const Engine::AudioClip& clip, float volume) {
    if (IsSoundChannel(channel)) {
        Play(channel, clip, volume);
    }
}

void SdlAudioDevice::SetSoundVolume(int channel, float volume) {
    if (IsSoundChannel(channel)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlAudioDevice::StopSound(int channel) {
    if (IsSoundChannel(channel)) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::PlayMusic(const Engine::AudioClip& clip, float volume) {
    Play(musicChannel, clip, volume);
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_Volume(musicChannel, MixerVolume(volume));
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltChannel(musicChannel);
}

}  // namespace Frontend
