// Constants shared by the save file, the logs and the localization resources.
#pragma once

#include <cstddef>
#include <string_view>

namespace Core {

struct MainData {
    static constexpr std::string_view PATH_SAVE = "/SaveGame.json";
    static constexpr std::string_view PATH_LOGS = "/Logs.json";
    static constexpr std::string_view PATH_LOCALIZATION_FILES = "Localization/";
    // Where an unreadable save is kept, next to the save itself.
    static constexpr std::string_view PATH_SAVE_UNREADABLE = "/SaveGame.json.bad";
    // Where the tutorial's reset keeps the save it starts over from.
    static constexpr std::string_view PATH_SAVE_RESET = "/SaveGame.json.reset";
    // No real save comes near it (a thousand factories take tens of kilobytes); a larger file is not read,
    // and none is written.
    static constexpr std::size_t MAX_SAVE_BYTES = 8u << 20;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float DEFAULT_SOUND_VOLUME = 1.0f;
};

}  // namespace Core
