/*
 * Makes a template's root, poses it in the world and hands it to the recipe, all inside one build
 * scope.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

GameObject& Template::Instantiate(Runtime& runtime, GameObject* parent, glm::vec3 worldPosition,
                                  glm::quat worldRotation) const {
    Runtime::BuildScope scope(runtime);
    GameObject& root = runtime.CreateObject(name, parent);
    root.GetTransform().SetPosition(worldPosition);
    root.GetTransform().SetRotation(worldRotation);
    // With no recipe set, the result is a bare root.
    if (recipe) {
        recipe(root);
    }
    return root;
}

}  // namespace Engine
