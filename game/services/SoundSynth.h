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
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    SoundSynth() = delete;

    // "Music_1", "Music_2", "Music_3": each in its own key and tempo, fading out at the end.
    static std::vector<Clip> MusicTracks();
    // A soft wooden tick for buttons.
    static Clip ClickButton();
    // A bright rising chime when a conversion finishes.
    static Clip CompleteConvert();
    // A tool striking ore: a short metallic hit that dies away fast.
    static Clip HitPick();
    // The laser switching on: a quick rising zap.
    static Clip LaserStart();
    // The laser cutting: one second of electric hum whose end runs on into its start, for looping.
    static Clip LaserHum();
    // The laser switching off or leaving the rock: a falling zap.
    static Clip LaserStop();
    // A building crafted: two ratchet taps and a bell.
    static Clip Craft();
    // A building set down: a heavy thud.
    static Clip Placed();
    // "Collected_1" to "Collected_4": a chime of one to four notes, each brighter and louder than the last,
    // for a collection from a small share of a full stock up to all of it.
    static std::vector<Clip> Collected();
    // A factory's stock full: a soft falling two-tone bell.
    static Clip FactoryFull();
    // A quest completed: a short rising jingle that ends on a ringing chord.
    static Clip QuestComplete();
    // A window opening: a soft rising pair of notes; closing: the pair falling.
    static Clip WindowOpen();
    static Clip WindowClose();
    // An action refused: two dull low knocks.
    static Clip Refused();
};

}  // namespace Core
