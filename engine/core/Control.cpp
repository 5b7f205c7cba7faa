/*
 * Translates controls to names and back, so that a binding can be kept as text. Both directions
 * try the fixed table first, then work out single characters and function keys by rule. The two
 * functions must change together, or a written name will no longer be read back.
 */
#include "engine/core/Control.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/Input.h"

namespace Engine {
namespace {

// Holds the names no rule can produce; a new entry also needs the array's size raised.
constexpr std::array<std::pair<Control, std::string_view>, 14> namedControls{{
    {Control::Key(KeyCode::Space), "Space"},
    {Control::Key(KeyCode::Return), "Enter"},
    {Control::Key(KeyCode::Backspace), "Backspace"},
    {Control::Key(KeyCode::Tab), "Tab"},
    {Control::Key(KeyCode::Escape), "Escape"},
    {Control::Key(KeyCode::Delete), "Delete"},
    {Control::Key(KeyCode::UpArrow), "Up"},
    {Control::Key(KeyCode::DownArrow), "Down"},
    {Control::Key(KeyCode::LeftArrow), "Left"},
    {Control::Key(KeyCode::RightArrow), "Right"},
    {Control::Key(KeyCode::LeftShift), "Left Shift"},
    {Control::Mouse(MouseButton::Left), "Mouse Left"},
    {Control::Mouse(MouseButton::Right), "Mouse Right"},
    {Control::Mouse(MouseButton::Middle), "Mouse Middle"},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A key of a visible character other than the space: a letter, a digit or a punctuation mark.
bool IsCharacterKey(int code) {
    return code > ' ' && code < KeyCode::Delete;
}

}  // namespace

std::string ControlName(Control control) {
    for (const auto& [named, name] : namedControls) {
        if (named == control) {
            return std::string(name);
        }
    }
    if (control.kind == Control::Kind::Key && IsCharacterKey(control.code)) {
        // Letters are shown in capitals but keyed in lower case: code 'w' gives "W", which
        // ControlFromName turns back into 'w'.
        return std::string(1, static_cast<char>(std::toupper(control.code)));
    }
    if (control.kind == Control::Kind::Key && control.code >= KeyCode::F1 && control.code <= KeyCode::F12) {
        return "F" + std::to_string(control.code - KeyCode::F1 + 1);
    }
    // This form is for display only: ControlFromName finds no control for a text such as "?300".
    return "?" + std::to_string(control.code);
}

std::optional<Control> ControlFromName(std::string_view name) {
    for (const auto& [named, text] : namedControls) {
        if (SameLetters(text, name)) {
            return named;
        }
    }
    // A lone "F" is taken here as the letter key, before the function keys are tried.
    if (name.size() == 1 && IsCharacterKey(static_cast<unsigned char>(name[0]))) {
        return Control::Key(std::tolower(static_cast<unsigned char>(name[0])));
    }
    // The function keys by their names alone, "F1" to "F12".
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        for (int number = 1; number <= KeyCode::F12 - KeyCode::F1 + 1; ++number) {
            // Compared as text, so "F5" gives F1 + 4 while "F05" and "F5x" match nothing.
            if (name.substr(1) == std::to_string(number)) {
                return Control::Key(KeyCode::F1 + number - 1);
            }
        }
    }
    return std::nullopt;
}

}  // namespace Engine
