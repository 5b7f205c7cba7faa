// Constants shared by the save file, the logs and the localization resources.
#pragma once

#include <string_view>

namespace Core {

struct MainData {
    static constexpr std::string_view PATH_SAVE = "/SaveGame.json";
    static constexpr std::string_view PATH_LOGS = "/Logs.json";
    static constexpr std::string_view PATH_LOCALIZATION_FILES = "Localization/";
    // Where an unreadable save is kept, next to the save itself.
    static constexpr std::string_view PATH_SAVE_UNREADABLE = "/SaveGame.json.bad";
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float DEFAULT_SOUND_VOLUME = 1.0f;
};

}  // namespace Core
