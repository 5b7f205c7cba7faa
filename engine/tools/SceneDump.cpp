#include "engine/tools/SceneDump.h"

#include <nlohmann/json.hpp>  // Required for: ordered_json, so each object's keys keep their order

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

Json Vector(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

void Add(const GameObject& object, const std::string& parentPath, Json& out) {
    if (!object.IsAlive()) {
        return;
    }
    const std::string path = parentPath.empty() ? object.GetName() : parentPath + "/" + object.GetName();
    Json entry;
    entry["path"] = path;
    entry["active"] = object.ActiveInHierarchy();
    entry["layer"] = object.GetLayer();
    entry["position"] = Vector(object.GetTransform().GetPosition());
    Json components = Json::array();
    for (const auto& component : object.GetComponents()) {
        if (component->IsAlive()) {
            components.push_back(component->GetClass().FullName());
        }
    }
    entry["components"] = std::move(components);
    if (const auto* widget = object.GetComponent<UI::Widget>()) {
        // In window pixels (y up from the bottom left, as the canvas counts), so the dump shows the sizes a
        // player sees, the interface scale included.
        const UI::Rect rect = widget->GetCanvasRect();
        const float scale = UI::CanvasScaler::Of(object.GetRuntime()).Scale();
        entry["rect"] =
            Json::array({rect.min.x * scale, rect.min.y * scale, rect.max.x * scale, rect.max.y * scale});
    }
    if (const auto* text = object.GetComponent<UI::Text>()) {
        entry["text"] = text->GetText();
    }
    if (const auto* button = object.GetComponent<UI::Button>()) {
        entry["interactable"] = button->interactable;
    }
    out.push_back(std::move(entry));
    for (const GameObject* child : object.GetChildren()) {
        Add(*child, path, out);
    }
}

}  // namespace

std::string SceneDump::ToJson(Runtime& runtime) {
    Json dump;
    dump["frame"] = runtime.FrameCount();
    dump["time"] = runtime.Time();
    dump["scene"] = runtime.ActiveSceneIndex();
    Json objects = Json::array();
    for (const GameObject* root : runtime.Roots()) {
        Add(*root, "", objects);
    }
    dump["objects"] = std::move(objects);
    // Texts are the game's own, so a broken byte sequence is written replaced rather than refused.
    return dump.dump(1, ' ', false, Json::error_handler_t::replace);
}

std::string SceneDump::Write(Runtime& runtime, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return std::strerror(errno);
    }
    file << ToJson(runtime) << '\n';
    file.close();
    return file ? std::string() : std::string("the write did not complete");
}

}  // namespace Engine
