// A slot of the inventory window and the fast bar: an icon, a count and a selection frame on a button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Types.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI {
class HighlightComponent;
}

namespace UI::Building {

class InventoryButton final : public Engine::Component {
public:
    using CallBack = std::function<void(InventoryButton&)>;

    // The first of the slots whose last building kind is `kind`, whatever it shows now; or null.
    static InventoryButton* FirstOf(const std::vector<Engine::Ref<InventoryButton>>& slots,
                                    TypeBuilding kind);

    // Set by the scene.
    Engine::Ref<Engine::UI::Image> itemImage;
    Engine::Ref<Engine::GameObject> frameImage;
    Engine::Ref<Engine::GameObject> highlightImage;
    Engine::Ref<Engine::UI::Text> countText;
    Engine::Ref<HighlightComponent> highlight;

    TypeBuilding GetTypeBuilding() const { return typeBuilding; }
    TypeResource GetTypeResource() const { return typeResource; }
    bool IsFilled() const { return isActive; }
    // The localization key of what the slot was last filled with, its name's and its description's.
    const std::string& GetObjectKey() const { return objectKey; }
    // The button widget on the slot's own object.
    Engine::UI::Button* GetButton() const;

    void InitBuilding(TypeBuilding kind, int count, CallBack callBack);
    void InitResource(TypeResource kind, int count, CallBack callBack);
    // Empties the slot; its kinds and its callback stay until the next fill.
    void ClearButton();
    void SelectButton();
    void HideFrame();
    void Highlight();

protected:
    void Awake() override;

private:
    void Fill(const std::string& icon, int count, bool countShown);

    TypeBuilding typeBuilding = TypeBuilding::FactoryIron;
    TypeResource typeResource = TypeResource::Stone;
    bool isActive = false;
    std::string objectKey;
    CallBack callBack;
};

}  // namespace UI::Building
