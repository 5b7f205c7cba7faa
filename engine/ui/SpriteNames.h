// The sprites the interface paints, by name, so content naming one can be checked without a window; the
// front end paints each of them and no other (its own test holds the two together).
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine::UI {

inline constexpr std::array<std::string_view, 41> spriteNames{
    "bar_fill",       "bar_track",      "button_close",
    "button_convert", "button_round",   "button_test",
    "button_wide",    "converter_step", "converter_step_lit",
    "cross_build",    "crosshair",      "dim",
    "gauge_disc",     "gauge_full",     "gauge_segment",
    "gesture_hand",   "glow",           "glow_wide",
    "icon_arrow",     "icon_cancel",    "icon_confirm",
    "icon_cursor",    "icon_default",   "icon_factory_iron",
    "icon_gears",     "icon_hand",      "icon_inventory",
    "icon_iron",      "icon_jump",      "icon_laser",
    "icon_rotate",    "icon_stone",     "joystick_knob",
    "joystick_ring",  "key_cap",        "loader_background",
    "panel",          "panel_round",    "slider_fill",
    "slot",           "slot_frame",
};

// The empty name is none of them: it draws the plain rounded rectangle.
inline bool IsSpriteName(std::string_view name) {
    return std::find(spriteNames.begin(), spriteNames.end(), name) != spriteNames.end();
}

}  // namespace Engine::UI
