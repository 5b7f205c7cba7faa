#include "frontend/SdlAudioDevice.h"

#include <SDL.h>

namespace Frontend {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& reason) {
    reason = "no mixer yet";
    return nullptr;
}

SdlAudioDevice::~SdlAudioDevice() = default;

void SdlAudioDevice::PlaySound(int, const Engine::AudioClip&, float) {}
void SdlAudioDevice::SetSoundVolume(int, float) {}
void SdlAudioDevice::StopSound(int) {}
void SdlAudioDevice::PlayMusic(const Engine::AudioClip&, float) {}
void SdlAudioDevice::SetMusicVolume(float) {}
void SdlAudioDevice::StopMusic() {}

}  // namespace Frontend
