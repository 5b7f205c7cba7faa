// What the game asks of the machine: the persistent data folder, the system language, quitting.
#pragma once

#include <optional>
#include <string>

namespace Engine {

class Platform {
public:
    // $XDG_DATA_HOME/ironworks, else ~/.local/share/ironworks, unless set explicitly.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The language part of LC_ALL, LC_MESSAGES or LANG, the first that is set ("ru", "en", …); empty if none.
    static std::string SystemLanguage();

    // The folder of designer data; text resources are "<folder>/<name>.txt".
    static const std::string& ContentPath();
    static void SetContentPath(std::string path);
    // The whole text of a resource such as "Localization/UI", or nothing when there is none.
    static std::optional<std::string> LoadTextResource(const std::string& name);

    static void Quit() { quitRequested = true; }
    static bool IsQuitRequested() { return quitRequested; }

private:
    static inline bool quitRequested = false;
};

}  // namespace Engine
