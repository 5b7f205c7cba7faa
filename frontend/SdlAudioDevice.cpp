// Sounds and music through SDL2_mixer's device, mixed by the engine's software mixer.
#include "frontend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "frontend/QuietStandardError.h"
#include "frontend/SampleConverter.h"

namespace Frontend {
namespace {

// A short buffer keeps the clicks and the laser's hits close to the presses that make them.
constexpr int bufferFrames = 1024;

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
    // Every sound goes through our mixer; SDL2_mixer's own channels stay unused.
    Mix_AllocateChannels(0);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(rate, channels));
    Mix_SetPostMix(&SdlAudioDevice::Fill, device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // The sound card's thread ends here, before the mixer it reads goes.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* device, std::uint8_t* stream, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    const auto frames = static_cast<std::size_t>(bytes) / sizeof(std::int16_t) / self.channels;
    std::vector<float> mono(frames);
    {
        const std::lock_guard<std::mutex> held(self.lock);
        self.mixer.Render(mono.data(), frames);
    }
    // The mix comes at the device's rate already: only the format and the channels change.
    const std::vector<std::int16_t> samples =
        SampleConverter::ToDevice(mono, self.rate, self.rate, self.channels);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    std::memcpy(stream, samples.data(),
                std::min(samples.size() * sizeof(std::int16_t), static_cast<std::size_t>(bytes)));
}

void SdlAudioDevice::PlaySound(int channel, const Engine::AudioClip& clip, float volume, float pitch,
                               bool loop) {
    // A clip made from a recipe is rendered here, on the game's thread, not while the sound card waits.
    clip.GetSamples();
    const std::lock_guard<std::mutex> held(lock);
    mixer.PlaySound(channel, clip, volume, pitch, loop);
}

void SdlAudioDevice::SetSoundVolume(int channel, float volume) {
    const std::lock_guard<std::mutex> held(lock);
    mixer.SetSoundVolume(channel, volume);
}

void SdlAudioDevice::SetSoundPitch(int channel, float pitch) {
    const std::lock_guard<std::mutex> held(lock);
    mixer.SetSoundPitch(channel, pitch);
}

void SdlAudioDevice::StopSound(int channel) {
    const std::lock_guard<std::mutex> held(lock);
    mixer.StopSound(channel);
}

void SdlAudioDevice::PlayMusic(const Engine::AudioClip& clip, float volume) {
    clip.GetSamples();
    const std::lock_guard<std::mutex> held(lock);
    mixer.PlayMusic(clip, volume);
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    const std::lock_guard<std::mutex> held(lock);
    mixer.SetMusicVolume(volume);
}

void SdlAudioDevice::StopMusic() {
    const std::lock_guard<std::mutex> held(lock);
    mixer.StopMusic();
}

}  // namespace Frontend
