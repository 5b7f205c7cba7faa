// The quest panel: the current goal as one line of text with its icon.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Gameplay {
class IconsController;
}
namespace QuestSystem {
class BuildQuest;
class CraftQuest;
class MineQuest;
}  // namespace QuestSystem

namespace UI::Windows {

class QuestWindow final : public Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::CanvasGroup> questInfoSubstrate;
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<Engine::UI::Image> objectImage;

    void OnStart() override;
    void ShowInfoMineQuest(const QuestSystem::MineQuest& mineQuest);
    void ShowInfoCraftObject(const QuestSystem::CraftQuest& craftQuest);
    void ShowInfoBuildObject(const QuestSystem::BuildQuest& buildQuest);
    void ShowInfoGetResourceFromFactory();
    // Fades the panel out over 0.2 s, then switches it off.
    void HideCompleteQuestInfo();
    // Switches the panel off at once, a fade still running included.
    void HideQuestInfo();

private:
    void ShowLine(const std::string& text, const std::string& icon);

    Engine::Ref<Gameplay::IconsController> iconsController;
    Engine::TweenHandle fade;
};

}  // namespace UI::Windows
