#include "frontend/SdlKeyboardLayout.h"

#include <SDL.h>

namespace Frontend {
namespace {

// The place of a letter or digit key, as the input bridge numbers them; unknown for the other keys, whose
// codes are what the layout prints already.
SDL_Scancode PlaceOf(int key) {
    if (key >= 'a' && key <= 'z') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
    }
    if (key >= '1' && key <= '9') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
    }
    if (key == '0') {
        return SDL_SCANCODE_0;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// A key name longer than this is a word ("Keypad 1"), not a character printed on a cap.
constexpr std::size_t longestCharacter = 4;

}  // namespace

std::string SdlKeyboardLayout::Printed(int key) const {
    const SDL_Scancode place = PlaceOf(key);
    if (place != SDL_SCANCODE_UNKNOWN) {
        // SDL names a letter key by its upper case and any other character key by its UTF-8.
        const std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(place));
        if (!name.empty() && name.size() <= longestCharacter) {
            return name;
        }
    }
    return Engine::KeyboardLayout::Printed(key);
}

}  // namespace Frontend
