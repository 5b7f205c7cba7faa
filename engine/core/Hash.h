// A 64-bit FNV-1a hash: names a text, so two can be told apart; it is no secret and no signature.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Engine {

class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value = (value ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    // Sixteen hexadecimal digits.
    std::string Hex() const {
        char digits[17];
        std::snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(value));
        return digits;
    }

private:
    std::uint64_t value = 14695981039346656037ull;
};

}  // namespace Engine
