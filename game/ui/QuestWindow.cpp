/*
 * Turns a goal into one line of text and an icon name, which ShowLine puts on the panel after
 * switching it on. The window keeps no goal of its own, so the line is a snapshot that changes
 * when a show method is called again. The panel goes away either by a fade or at once, and the two
 * share the fade handle.
 */
#include "game/ui/QuestWindow.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/Quest.h"
#include "game/economy/IconsController.h"
#include "game/economy/ResourceController.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"

namespace UI::Windows {

using Localization::Localizator;

void QuestWindow::OnStart() {
    // Looked up once here; while it is null the lines are shown with an empty icon name.
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
}

void QuestWindow::ShowLine(const std::string& text, const std::string& icon) {
    SetActive(questInfoSubstrate, true);
    if (descriptionText) {
        descriptionText->SetText(text);
    }
    if (objectImage) {
        objectImage->sprite = icon;
    }
}

void QuestWindow::ShowInfoMineQuest(const QuestSystem::MineQuest& mineQuest) {
    const auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>();
    // Without the resource controller the count reads 0. It is not capped at the goal, so 7 held
    // of 5 needed reads "7/5".
    const int held = ledger != nullptr ? ledger->GetCountResource(mineQuest.TypeResource) : 0;
    ShowLine(Localizator::GetTextUI("Mine") + ": " + Engine::Format("{0}/{1}", held, mineQuest.NeedCount),
             iconsController ? iconsController->GetResourceIcon(mineQuest.TypeResource) : std::string());
}

void QuestWindow::ShowInfoCraftObject(const QuestSystem::CraftQuest& craftQuest) {
    ShowLine(
        Localizator::GetTextUI("Craft") + ": " + Localizator::GetNameObject(NameOf(craftQuest.TypeBuilding)),
        iconsController ? iconsController->GetBuildingIcon(craftQuest.TypeBuilding) : std::string());
}

void QuestWindow::ShowInfoBuildObject(const QuestSystem::BuildQuest& buildQuest) {
    ShowLine(
        Localizator::GetTextUI("Build") + ": " + Localizator::GetNameObject(NameOf(buildQuest.TypeBuilding)),
        iconsController ? iconsController->GetBuildingIcon(buildQuest.TypeBuilding) : std::string());
}

void QuestWindow::ShowInfoGetResourceFromFactory() {
    ShowLine(Localizator::GetTextUI("TakeResourceFromFactory"),
             iconsController ? iconsController->GetBuildingIcon(TypeBuilding::FactoryIron) : std::string());
}

void QuestWindow::HideCompleteQuestInfo() {
    if (!questInfoSubstrate) {
        return;
    }
    // The callback keeps its own reference to the panel, so it does not go through this window
    // when the fade ends.
    const Engine::Ref<Engine::UI::CanvasGroup> panel = questInfoSubstrate;
    fade = GetRuntime().GetTweens().Fade(*questInfoSubstrate, 0.0f, 0.2);
    fade.OnComplete([panel] { SetActive(panel, false); });
}

// The fade has to be ended here: left running, its last step would switch the panel off later,
// even with a new goal on it.
void QuestWindow::HideQuestInfo() {
    // Where the fade would have left it.
    fade.Complete();
    SetActive(questInfoSubstrate, false);
}

}  // namespace UI::Windows
