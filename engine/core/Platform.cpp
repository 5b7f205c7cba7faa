/*
 * Answers from environment variables and a monotonic clock, which changes to the wall clock do not
 * disturb.
 */
#include "engine/core/Platform.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

namespace Engine {
namespace {

// Made with the program's other statics, before `main` runs.
const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

}  // namespace

std::string Platform::DefaultDataPath() {
    // A variable set to nothing counts as unset, here and in SystemLanguage.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/ironworks";
    }
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory.
    return std::string(home != nullptr ? home : ".") + "/.local/share/ironworks";
}

std::string Platform::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string language;
        // Stops at the first character that is not a letter: "ru_RU.UTF-8" gives "ru", and "C"
        // gives "c".
        for (const char* c = value; *c != '\0' && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return language;
    }
    return {};
}

double Platform::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace Engine
