// What the game asks of the machine: the persistent data folder, the system language, quitting.
#pragma once

#include <string>

namespace Engine {

class Platform {
public:
    // $XDG_DATA_HOME/ironworks, else ~/.local/share/ironworks, unless set explicitly.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The language part of LC_ALL, LC_MESSAGES or LANG, the first that is set ("ru", "en", …); empty if none.
    static std::string SystemLanguage();

    static void Quit() { quitRequested = true; }
    static bool IsQuitRequested() { return quitRequested; }

private:
    static inline bool quitRequested = false;
};

}  // namespace Engine
