// The images and texts that exist, per runtime, so a front end finds the ones it draws in the world without
// searching every object of the scene each frame.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Engine::UI {

class Image;
class Text;
class Widget;

class DrawnWidgets final : public RuntimeService {
public:
    explicit DrawnWidgets(Runtime&) {}
    DrawnWidgets(const DrawnWidgets&) = delete;
    DrawnWidgets& operator=(const DrawnWidgets&) = delete;

    static DrawnWidgets& Of(Runtime& runtime) { return runtime.GetService<DrawnWidgets>(); }

    // From a widget's creation hook to its sweep, in no particular order: one that is hidden, switched off
    // or already destroyed stays listed until then.
    const std::vector<Widget*>& All() const { return widgets; }
    // The widgets shown in the world (alive, enabled and active in the hierarchy, under a shown root of the
    // scene that holds no canvas) that are drawn round one point: the place of the nearest object above them
    // that is no widget (of their own object where every one above is a widget). A gauge's marks share one,
    // so it is projected and sorted once for them all.
    struct Hanging {
        struct Part {
            Widget* widget = nullptr;
            // The widget as what it is: one of the two is set.
            Image* image = nullptr;
            Text* text = nullptr;
            // Its centre from the point and its size, in the units of the point's object (y up).
            glm::vec2 offset{0.0f};
            glm::vec2 size{0.0f};
            // The canvas groups' from its own object up to the point's.
            float alpha = 1.0f;
        };
        const GameObject* point = nullptr;
        // The canvas groups' from the point's object up.
        float alpha = 1.0f;
        // In the scene's order.
        std::vector<Part> parts;
    };
    // The points in no particular order.
    std::vector<Hanging> InWorldByPoint() const;
    // The scene's order: the roots as the runtime lists them, on each object its components in the order they
    // were added, then its children in order. It learns the places of the objects it meets, so one serves a
    // sort while the scene stands still; pass it by reference.
    class Order {
    public:
        // Where a component stands among its object's siblings and its object's components: all a sort needs
        // for the widgets of one object or of siblings, the most of them.
        struct Standing {
            const Component* component = nullptr;
            const GameObject* parent = nullptr;
            std::size_t place = 0;
            std::size_t slot = 0;
        };
        // Only for a component under a root the runtime lists.
        Standing StandingOf(const Component& component);
        // Whether `a` comes before `b`.
        bool operator()(const Standing& a, const Standing& b);
        // Whether the components of `a` come before those of `b`; an object holding another comes first.
        bool operator()(const GameObject& a, const GameObject& b);

    private:
        // The object's place among its parent's children, or among the roots.
        std::size_t PlaceOf(const GameObject& object);
        // For components whose objects are not siblings.
        bool Before(const GameObject& a, const GameObject& b);

        std::unordered_map<const GameObject*, std::size_t> places;
    };

private:
    // Images and texts enter in their creation hooks and leave in their destruction hooks.
    friend class Image;
    friend class Text;

    void Add(Image& image);
    void Add(Text& text);
    void Remove(Widget& widget);
    void Enter(Widget& widget, Text* text);
    // The places in `widgets` of those shown in the world.
    std::vector<std::size_t> InWorldSlots() const;

    std::vector<Widget*> widgets;
    // Beside each widget, the text it is, or none for an image.
    std::vector<Text*> texts;
};

}  // namespace Engine::UI
