// Test fixture for the interface: a runtime, canvases and widgets made in one line, and the window's size.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "tests/support/RuntimeTest.h"

namespace Testing {

class UiTest : public RuntimeTest {
protected:
    // As the front end reports a resize: it counts from the frame that applies it.
    void Resize(glm::vec2 windowSize) {
        Engine::Input::Of(runtime).Push(Engine::InputEvent::Resize(windowSize));
        Step();
    }

    Engine::GameObject& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        Engine::GameObject& root = runtime.CreateObject(name);
        root.AddComponent<Engine::UI::Canvas>().sortingOrder = sortingOrder;
        return root;
    }

    template <class T>
    T& Make(Engine::GameObject& parent, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f),
            const std::string& name = "Widget") {
        Engine::GameObject& object = runtime.CreateObject(name, &parent);
        object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        T& widget = object.AddComponent<T>();
        widget.size = size;
        return widget;
    }
};

}  // namespace Testing
