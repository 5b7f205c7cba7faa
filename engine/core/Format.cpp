/*
 * Copies the pattern once from left to right, putting the value in for each numbered place and
 * leaving a malformed or out-of-range place as it was written.
 */
#include "engine/core/Format.h"

#include <cctype>

namespace Engine {

std::string FormatList(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) {
                ++end;
            }
            // Five digits at most, so `std::stoul` cannot overflow and throw; "{}", "{x}" and an
            // unclosed "{1" are copied as plain text.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && end - i - 1 < 6) {
                const std::size_t index = std::stoul(std::string(pattern.substr(i + 1, end - i - 1)));
                if (index < values.size()) {
                    out += values[index];
                    i = end;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Engine
