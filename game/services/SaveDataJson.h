// The save file's text form: one JSON object, keys in the record's order, enumerations as integers.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Platform.h"
#include "game/core/SaveData.h"

namespace SaveSystem {

// Compact, so a save the game has read is written back at about its size, well inside the reading limit.
std::string ToJsonText(const SaveData& data);

// Known keys are read by name, missing ones keep the fresh record's values and unknown ones are ignored.
// A value outside its field's range is brought into it and logged once ("Save value out of range: …"):
// volumes are clamped to 0..1, counts to 0 and up, fractions cut to their whole part, an unknown language
// becomes the system's and a list record of an unknown kind is dropped. A key given twice in one object keeps
// its last value, and one line names such keys. Throws std::runtime_error describing the fault; gives nothing
// for a text that holds no record (null). `systemLanguage` is what the machine says, as the platform gives
// it.
std::optional<SaveData> FromJsonText(const std::string& text,
                                     const std::string& systemLanguage = Engine::Platform::SystemLanguage());

}  // namespace SaveSystem
