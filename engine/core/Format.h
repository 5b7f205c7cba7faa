// Fills "{0}"-style places in a message with texts; the filled-in texts are never read as a pattern.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

std::string FormatList(std::string_view pattern, const std::vector<std::string>& values);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return std::to_string(value);
    }
}

template <class... Values>
std::string Format(std::string_view pattern, const Values&... values) {
    return FormatList(pattern, {ToText(values)...});
}

}  // namespace Engine
