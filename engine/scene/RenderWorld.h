// What there is to draw, per runtime: the renderers, lights and cameras that exist, and the scene's render
// settings. A front end walks these lists each frame instead of searching every component.
#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/RenderSettings.h"

namespace Engine {

class Camera;
class Light;
class MeshRenderer;
class Outline;

class RenderWorld final : public RuntimeService {
public:
    explicit RenderWorld(Runtime& runtime);
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld& Of(Runtime& runtime) { return runtime.GetService<RenderWorld>(); }

    // From a component's creation hook to its sweep, in no particular order; one that is switched off or
    // already destroyed stays listed until then, so the walker asks `IsVisible` or `IsActiveAndEnabled`.
    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<Light*>& Lights() const { return lights; }

    // The active, enabled camera of the highest depth; of equal ones, the one that woke last. None when no
    // camera is active and enabled.
    Camera* MainCamera() const;

    RenderSettings& Settings() { return settings; }
    const RenderSettings& Settings() const { return settings; }

    // The share of the window's width and height the 3D world is drawn at, the interface always at full
    // size; `automaticResolution` lets the front end choose, which on a software renderer lowers it until the
    // frame fits. A value outside the range is held at its end.
    static constexpr float automaticResolution = 0.0f;
    static constexpr float minResolutionScale = 0.5f;
    static constexpr float maxResolutionScale = 1.0f;
    void SetResolutionScale(float scale);
    float ResolutionScale() const { return resolutionScale; }

    // The outline drawn around the renderer's mesh: the nearest drawn outline on its object or above it; of
    // two on one object, the one added first. Only the outlines that are on are looked at: mostly none.
    Outline* OutlineOf(const MeshRenderer& renderer) const;

private:
    // The components enter in their creation hooks and leave in their destruction hooks.
    friend class Camera;
    friend class Light;
    friend class MeshRenderer;
    friend class Outline;

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // An outline is listed from its creation hook to its destruction hook while it is on.
    void Add(Outline& outline);
    void Remove(Outline& outline);

    template <class T>
    static void Enlist(std::vector<T*>& list, T& member);
    template <class T>
    static void Dismiss(std::vector<T*>& list, T& member);

    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Camera*> cameras;
    std::vector<Outline*> outlinesOn;
    unsigned long long camerasAdded = 0;
    RenderSettings settings;
    float resolutionScale = automaticResolution;
};

}  // namespace Engine
