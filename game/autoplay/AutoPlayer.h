// The built-in player: plays the whole game through a person's input only — the tutorial on a first run,
// then the quest chain — and ends at the end-of-game window. It reads the game's state to decide where to
// go and what to aim at, and never calls the game's operations. It has what a person on the layout has: on
// a desktop the keys, mouse motion, the mouse buttons on the world and clicks inside open windows, never a
// control of the phone's panel; on a phone the touch controls.
#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/autoplay/Pilot.h"
#include "game/core/Types.h"

namespace Engine::UI {
class Widget;
}
namespace Entities::Building {
class Factory;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}

namespace Autoplay {

class AutoPlayer final : public Engine::Component {
public:
    // Refused: the content asks for what it can never do, said at the start instead of waiting to be stuck.
    enum class Outcome { Playing, Finished, Stuck, Refused };

    // Seconds of game time without a tutorial step or a quest done before it gives up.
    double patience = 120.0;

    Outcome GetOutcome() const { return outcome; }
    // How far the game has come: the tutorial's step (0 before it) and the quest number.
    int GetTutorialStep() const { return lastStep; }
    int GetQuestNumber() const { return lastQuest; }

protected:
    void Update() override;

private:
    void Track(int tutorialStep, int questNumber);
    // Why the game still to play cannot be won with what the level offers, or nothing when it can.
    std::optional<std::string> Unwinnable(bool withTutorial) const;
    void Tutorial(int step);
    void Quests();

    // One frame of each errand; true once it is done.
    bool Mine(TypeResource kind, int wanted);
    void MineAt(Entities::ResourceSystem::ResourceMine& deposit);
    void Craft();
    void Build();
    void Collect();
    bool PlacePreviewOn(Entities::ResourceSystem::ResourceMine& deposit);
    bool OpenFactory(Entities::Building::Factory& factory);
    void Interact();
    void OpenInventory();
    void ChooseOnBar();
    // A key pressed once its control is on screen; then a short pause, as a person's hands take.
    void Key(Engine::Control key, const Engine::UI::Widget* control);
    // A click on a control that is shown and takes it; then the same pause.
    bool Press(const Engine::UI::Widget* control);
    // Holds the laser down, or lets it go; a press the laser did not take is let go and made again.
    void Laser(bool on);
    void Approach(glm::vec3 target, float distance);
    void CloseWindows(bool keepInventory, bool keepFactory);

    Entities::ResourceSystem::ResourceMine* NearestDeposit(TypeResource kind, bool freeOnly) const;
    Entities::Building::Factory* NearestFactory() const;
    int Held(TypeResource kind) const;

    std::optional<Pilot> pilot;
    bool isMobile = false;
    Outcome outcome = Outcome::Playing;
    int lastStep = -1;
    int lastQuest = -1;
    double lastProgress = 0.0;
    double busyUntil = 0.0;
    bool laserHeld = false;
    double laserPressedAt = 0.0;
    // Walking round what stands in the way.
    glm::vec3 lastPosition{0.0f};
    double lastMoved = 0.0;
    std::optional<glm::vec3> detour;
    double detourUntil = 0.0;
    // Which side of the way it stepped to last: 1 or -1.
    float detourSide = -1.0f;
};

}  // namespace Autoplay
