// The crosshair says what it is on: a line beside it names the deposit, the converter or the factory in
// view, or, while a building is carried, why it cannot be placed there, each with an icon so that neither
// the words nor a colour are the only sign. When the laser is on but its beam touches nothing it can reach,
// it dims to a warning colour and a line under it says so, so a beam that only looks as if it reaches never
// pretends to cut.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/core/Types.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Entities {
class LaserCutter;
}

namespace UI {

class Crosshair final : public Engine::Component {
public:
    // What the line beside the crosshair says; an empty id hides it.
    struct AimLine {
        // The text's id: among the object names when `isName`, else among the interface texts.
        std::string id;
        bool isName = false;
        // A sprite; none shows no icon.
        std::string icon;
        // A reason something cannot be done, said in the warning colour.
        bool refused = false;

        bool operator==(const AimLine&) const = default;
    };

    // The crosshair's colour while the beam is out of reach.
    glm::vec4 outOfReachColor{1.0f, 0.45f, 0.35f, 0.6f};
    // The line's colour while it gives a reason.
    glm::vec4 refusedColor{1.0f, 0.62f, 0.5f, 1.0f};
    // How far to each side the line swings when it shakes, in canvas units, over how long.
    float shakeDistance = 16.0f;
    double shakeSeconds = 0.4;

    // Said in the current language at once, and again whenever the language changes.
    void ShowAim(const AimLine& line);
    const AimLine& GetAim() const { return shown; }
    // Swings the line from side to side for a moment, to say its reason again.
    void Shake();

protected:
    // Takes the image on its own object, the line "Aim" (with its "Icon" and "Text") and the line
    // "OutOfReach".
    void Start() override;
    // After the laser's ray of this frame.
    void LateUpdate() override;

private:
    void Say();

    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::GameObject> line;
    Engine::Ref<Entities::LaserCutter> laser;
    glm::vec4 color{1.0f};

    Engine::Ref<Engine::GameObject> aim;
    Engine::Ref<Engine::UI::Image> aimIcon;
    Engine::Ref<Engine::UI::Text> aimText;
    // The line's colour as the layout gives it, for names.
    glm::vec4 aimColor{1.0f};
    // Where the line stands when it does not shake.
    glm::vec3 aimRest{0.0f};
    AimLine shown;
    TypeLanguage saidIn = TypeLanguage::RU;
    Engine::TweenHandle shake;
};

}  // namespace UI
