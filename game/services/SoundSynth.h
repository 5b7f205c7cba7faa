// The game's music and sound effects, synthesised in code at start-up so the game ships no sound files.
#pragma once

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Core {

// Every clip is built on its first request and kept; later calls hand back the same clip.
class SoundSynth final {
public:
    SoundSynth() = delete;

    // "Music_1", "Music_2", "Music_3": each in its own key and tempo, fading out at the end.
    static std::vector<std::shared_ptr<const Engine::AudioClip>> MusicTracks();
    // A soft wooden tick for buttons.
    static std::shared_ptr<const Engine::AudioClip> ClickButton();
    // A bright rising chime when a conversion finishes.
    static std::shared_ptr<const Engine::AudioClip> CompleteConvert();
    // A tool striking ore: a short metallic hit that dies away fast.
    static std::shared_ptr<const Engine::AudioClip> HitPick();
};

}  // namespace Core
