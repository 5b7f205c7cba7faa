// An input recording's reader on any text, as a replay reads it: the header from the first line, an event
// or the end from every other; each a value or an error, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tools/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (bool first = true; start <= text.size(); first = false) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        std::string error;
        if (first) {
            Engine::Recording::ReadHeader(line, error);
        } else {
            Engine::Recording::ReadLine(line, error);
        }
        start = end + 1;
    }
    return 0;
}
