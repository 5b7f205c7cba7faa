// The live scene as JSON, for seeing what a running game holds without a window: every object with its
// path, activity, layer, world position and components, and for interface widgets their canvas rect,
// texts and whether buttons take clicks.
#pragma once

#include <string>

namespace Engine {

class Runtime;

class SceneDump {
public:
    // The dump as text: `frame`, `time`, `scene` and `objects`.
    static std::string ToJson(Runtime& runtime);
    // Writes the dump to `path`; the reason when it cannot, else empty.
    static std::string Write(Runtime& runtime, const std::string& path);
};

}  // namespace Engine
