// The level and table readers on any text. The input's first byte picks the file it stands for (its
// remainder modulo the list), so one corpus covers them all; the rest is that file's text. A reader gives its
// data or a ContentError, never a crash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scenes/Content.h"
#include "game/scenes/LevelContent.h"
#include "tests/fuzz/ContentFolder.h"

namespace {

struct Reader {
    const char* file;
    void (*read)(const std::string& contentFolder);
};

const std::array<Reader, 5> readers{{
    {"level.json", [](const std::string& folder) { Scenes::LoadLevel(folder); }},
    {"templates.json", [](const std::string& folder) { Scenes::LoadTemplateValues(folder); }},
    {"tables/prices.json", [](const std::string& folder) { Scenes::LoadTables(folder); }},
    {"tables/icons.json", [](const std::string& folder) { Scenes::LoadTables(folder); }},
    {"tables/quests.json", [](const std::string& folder) { Scenes::LoadTables(folder); }},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::ContentFolder content;
    if (size == 0) {
        return 0;
    }
    const Reader& reader = readers[data[0] % readers.size()];
    content.Write(reader.file, data + 1, size - 1);
    try {
        reader.read(content.Path());
    } catch (const Scenes::ContentError&) {
    }
    content.Restore(reader.file);
    return 0;
}
