// The window-tree reader on any text, as a window file of the content folder: both layouts' trees or a
// ContentError, never a crash.
#include <cstddef>
#include <cstdint>

#include "game/scenes/Content.h"
#include "game/scenes/WidgetTree.h"
#include "tests/fuzz/ContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::ContentFolder content;
    content.Write("ui/fuzzed.json", data, size);
    try {
        Scenes::LoadWidgetFile(content.Path(), "ui/fuzzed.json");
    } catch (const Scenes::ContentError&) {
    }
    return 0;
}
