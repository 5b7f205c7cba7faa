// What the game asks of the machine: where its data folder is by default, the system language, and how
// long ago it started.
#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

class Platform final {
public:
    // $XDG_DATA_HOME/ironworks, else ~/.local/share/ironworks: asked once at start, and handed from there to
    // whatever keeps files.
    static std::string DefaultDataPath();

    // The language part of LC_ALL, LC_MESSAGES or LANG, the first that is set ("ru", "en", …); empty if none.
    static std::string SystemLanguage();

    // Since the program's statics were made, just before it began: how long its start took.
    static double MillisecondsSinceStart();
};

// What the machine says that the game's state follows, per runtime: a replay puts the recorded machine's
// answers in their place.
class MachineFacts final : public RuntimeService {
public:
    explicit MachineFacts(Runtime&) : systemLanguage(Platform::SystemLanguage()) {}

    static MachineFacts& Of(Runtime& runtime) { return runtime.GetService<MachineFacts>(); }

    std::string systemLanguage;
};

}  // namespace Engine
