// Fixed names of scene objects.
#pragma once

#include <string_view>

namespace Core {

struct NamesData {
    static constexpr std::string_view OBJECTS = "[OBJECTS]";
    static constexpr std::string_view COROUTINES_NAME = "[COROUTINES]";
};

}  // namespace Core
