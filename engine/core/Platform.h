// What the game asks of the machine, per runtime: the persistent data folder, the folder of designer data
// with its text resources, and the system language.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

class Platform final : public RuntimeService {
public:
    explicit Platform(Runtime&) {}

    static Platform& Of(Runtime& runtime) { return runtime.GetService<Platform>(); }

    // $XDG_DATA_HOME/ironworks, else ~/.local/share/ironworks, unless set explicitly.
    const std::string& PersistentDataPath();
    void SetPersistentDataPath(std::string path);

    // The folder of designer data; text resources are "<folder>/<name>.txt".
    const std::string& ContentPath() const { return contentPath; }
    void SetContentPath(std::string path) { contentPath = std::move(path); }
    // The whole text of a resource such as "Localization/UI", or nothing when there is none.
    std::optional<std::string> LoadTextResource(const std::string& name) const;

    // The language part of LC_ALL, LC_MESSAGES or LANG, the first that is set ("ru", "en", …); empty if none.
    static std::string SystemLanguage();

private:
    std::string dataPath;
    std::string contentPath = "content";
};

}  // namespace Engine
