/*
 * Keeps the crosshair's tint and its two lines in step with the game. ShowAim stores what to say
 * and Say writes it into the text and icon that Start found. LateUpdate asks the laser each frame
 * whether it is out of reach, and has the line said again after a change of language. Shake swings
 * the line around the rest position that Start recorded.
 */
#include "game/ui/Crosshair.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/entities/LaserCutter.h"
#include "game/services/Localizator.h"

namespace UI {
namespace {

// Whole swings in one shake; each smaller than the last, so it settles back where it was.
constexpr float shakeSwings = 3.0f;

TypeLanguage Language() {
    const auto* localizator = Localization::Localizator::Instance();
    return localizator != nullptr ? localizator->GetLanguage() : TypeLanguage::RU;
}

}  // namespace

void Crosshair::Start() {
    image = GetComponent<Engine::UI::Image>();
    if (image) {
        color = image->color;
    }
    line = GetGameObject().FindChild("OutOfReach");
    aim = GetGameObject().FindChild("Aim");
    if (aim) {
        aimRest = aim->GetTransform().GetLocalPosition();
        if (Engine::GameObject* icon = aim->FindChild("Icon")) {
            aimIcon = icon->GetComponent<Engine::UI::Image>();
        }
        if (Engine::GameObject* text = aim->FindChild("Text")) {
            aimText = text->GetComponent<Engine::UI::Text>();
        }
        if (aimText) {
            aimColor = aimText->color;
        }
    }
    // A ShowAim made before Start had no line to write to and only stored its text; this shows it
    // now, or hides the line if the id is empty.
    Say();
}

void Crosshair::ShowAim(const AimLine& next) {
    if (next == shown) {
        return;
    }
    shown = next;
    Say();
}

void Crosshair::Say() {
    // Noted before the early returns, so LateUpdate does not call again every frame when the line
    // object is absent.
    saidIn = Language();
    if (!aim) {
        return;
    }
    aim->SetActive(!shown.id.empty());
    if (shown.id.empty()) {
        return;
    }
    if (aimText) {
        aimText->SetText(shown.isName ? Localization::Localizator::GetNameObject(shown.id)
                                      : Localization::Localizator::GetTextUI(shown.id));
        aimText->color = shown.refused ? refusedColor : aimColor;
    }
    if (aimIcon) {
        aimIcon->sprite = shown.icon;
        aimIcon->GetGameObject().SetActive(!shown.icon.empty());
    }
}

void Crosshair::Shake() {
    if (!aim) {
        return;
    }
    // The old swing is stopped and the line put back at rest, so two tweens never write the
    // position at once.
    shake.Kill();
    const Engine::Ref<Engine::GameObject> target = aim;
    const glm::vec3 rest = aimRest;
    const float distance = shakeDistance;
    target->GetTransform().SetLocalPosition(rest);
    shake = GetRuntime()
                .GetTweens()
                .To([] { return 0.0f; },
                    [target, rest, distance](float t) {
                        if (target) {
                            // The sine swings while (1 - t) shrinks it to nothing. With the
                            // default distance of 16, t = 1/12 gives a sine of 1 and an offset of
                            // 16 * 11/12, about 14.7 units; t = 1 gives 0.
                            const float swing = std::sin(t * glm::two_pi<float>() * shakeSwings) * (1.0f - t);
                            target->GetTransform().SetLocalPosition(rest +
                                                                    glm::vec3(distance * swing, 0.0f, 0.0f));
                        }
                    },
                    1.0f, shakeSeconds)
                .SetEase(Engine::Ease::Linear)
                .SetLink(*this);
}

void Crosshair::LateUpdate() {
    // The player, and its laser, come with the game's start.
    if (!laser) {
        laser = GetRuntime().FindComponent<Entities::LaserCutter>();
    }
    const bool outOfReach = laser && laser->IsOutOfReach();
    if (image) {
        image->color = outOfReach ? outOfReachColor : color;
    }
    if (line) {
        line->SetActive(outOfReach);
    }
    if (!shown.id.empty() && saidIn != Language()) {
        Say();
    }
}

}  // namespace UI
