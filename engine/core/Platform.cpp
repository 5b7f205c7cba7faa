#include "engine/core/Platform.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::string& DataPath() {
    static std::string path;
    return path;
}

std::string& ContentFolder() {
    static std::string path = "content";
    return path;
}

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/ironworks";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/ironworks";
}

}  // namespace

const std::string& Platform::PersistentDataPath() {
    if (DataPath().empty()) {
        DataPath() = DefaultDataPath();
    }
    return DataPath();
}

void Platform::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    DataPath() = std::move(path);
}

const std::string& Platform::ContentPath() {
    return ContentFolder();
}

void Platform::SetContentPath(std::string path) {
    ContentFolder() = std::move(path);
}

std::optional<std::string> Platform::LoadTextResource(const std::string& name) {
    std::ifstream file(ContentFolder() + "/" + name + ".txt", std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Platform::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string language;
        for (const char* c = value; *c != '\0' && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return language;
    }
    return {};
}

}  // namespace Engine
