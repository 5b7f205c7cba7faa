/*
 * Joins its own Click in the constructor, ahead of listeners added later; Click plays the sound,
 * if there is an AudioManager, then calls OtherAction.
 */
#include "game/ui/MyButton.h"

#include "game/core/EventChannel.h"
#include "game/core/Types.h"
#include "game/services/AudioManager.h"

namespace UI::Buttons {

MyButton::MyButton() {
    onClick.Join(Core::Bind(*this, &MyButton::Click));
}

void MyButton::Click() {
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        audio->PlaySound(TypeSound::ButtonClick);
    }
    OtherAction();
}

}  // namespace UI::Buttons
