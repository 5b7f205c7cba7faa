// The localization reader on any text: every line an entry or one logged fault, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/services/Localizator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Localization::Localizator::Table table;
    Localization::Localizator::Parse("UI", std::string(reinterpret_cast<const char*>(data), size), table);
    return 0;
}
