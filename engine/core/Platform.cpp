#include "engine/core/Platform.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/ironworks";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/ironworks";
}

}  // namespace

const std::string& Platform::PersistentDataPath() {
    if (dataPath.empty()) {
        dataPath = DefaultDataPath();
    }
    return dataPath;
}

void Platform::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    dataPath = std::move(path);
}

std::optional<std::string> Platform::LoadTextResource(const std::string& name) const {
    std::ifstream file(contentPath + "/" + name + ".txt", std::ios::binary);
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
