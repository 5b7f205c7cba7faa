/*
 * Turns a key code into its printed label by treating the code itself as a character.
 */
#include "engine/core/KeyboardLayout.h"

#include <cctype>

#include "engine/core/Input.h"

namespace Engine {

std::string KeyboardLayout::Printed(int key) const {
    if (key <= KeyCode::Space || key >= KeyCode::Delete) {
        return {};
    }
    return std::string(1, static_cast<char>(std::toupper(key)));
}

}  // namespace Engine
