// Draws the 3D world the runtime's render world holds, seen from its main camera: the sky, the sun's
// shadows, lit and see-through meshes, outlines, the glow of what shines, and the building placer's preview
// with an outline that is solid where it can be placed, and dashed, over a hatched body, where it cannot.
// Every mesh of one shape in one pass is one draw, so the draws stay few however much is built; the world
// may be drawn at a part of the window's resolution and stretched over it.
#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Runtime.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ShapeMesh.h"
#include "frontend/ResolutionChooser.h"

namespace Engine {
class Camera;
class Light;
class Outline;
struct RenderSettings;
}  // namespace Engine

namespace Frontend {

class SceneRenderer final : public Engine::RuntimeService {
public:
    // Needs the window's OpenGL 3.3 context current: the meshes, programs and shadow map are made here.
    explicit SceneRenderer(Engine::Runtime& runtime);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame's world for the window's framebuffer of `size` pixels, handed to the renderer at once so
    // that it draws while the interface is laid out.
    void Draw(glm::ivec2 size);
    // Into the window's framebuffer: the world Draw drew, stretched over it when drawn at a lower resolution.
    void Present(glm::ivec2 size);
    // The draw calls the last Draw and Present made.
    int DrawCalls() const { return drawCalls; }
    // The share of the window's resolution the last Draw drew the world at.
    float LastScale() const { return lastScale; }
    // A whole frame's work, which steers the automatic resolution.
    void Observe(double workMs);

private:
    // One shape's buffers on the card.
    struct ShapeBuffers {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
    };

    // A linked program and the places of its uniforms; a uniform a program lacks is at -1.
    struct Program {
        unsigned int id = 0;
        int viewProjection = -1;
        int shadowMatrix = -1;
        int toLight = -1;
        int lightColor = -1;
        int ambient = -1;
        int skyTop = -1;
        int skyHorizon = -1;
        int shadowMap = -1;
        int useShadow = -1;
        int cameraPosition = -1;
        int cameraForward = -1;
        int fog = -1;
        int fogColor = -1;
        int turnedProjection = -1;
        int dash = -1;
        int hatch = -1;
        int picture = -1;
    };

    // What the lit programs take from the camera and the sun this frame.
    struct LitView {
        glm::mat4 viewProjection{1.0f};
        glm::mat4 shadowMatrix{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 toLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        bool withShadow = false;
    };

    // One renderer as this frame draws it.
    struct DrawItem {
        glm::mat4 model{1.0f};
        glm::vec3 size{1.0f};  // in world units along the model's axes, for outlines and glows
        glm::vec4 color{1.0f};
        float emissive = 0.0f;
        float shine = 1.0f;
        float depth = 0.0f;   // along the camera's forward, for the drawing order
        float radius = 0.0f;  // of a sphere around it, for culling
        Engine::MeshShape shape = Engine::MeshShape::Box;
        // The buffers drawn for it in the camera's view and in the sun's: a coarse cut when small there.
        std::size_t mesh = 0;
        std::size_t shadowMesh = 0;
        // What the camera's lit pass draws: of a box only the faces towards the eye, culled or not.
        std::size_t litMesh = 0;
        const Engine::Outline* outline = nullptr;
        bool castsShadow = false;
        bool preview = false;  // part of the building placer's preview
        bool tiny = false;     // under a pixel in the camera's view
    };

    // One mesh's placement and look as the instanced programs read it, one per draw of its shape.
    struct Instance {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        // The lit program's emissive share in x and shine in y; the glow's rod axis in xyz, zero for none.
        glm::vec4 extra{0.0f};
    };

    void MakeShapes();
    void MakeDome();
    static void DeleteBuffers(const ShapeBuffers& buffers);
    void MakePrograms();
    void MakeShadowMap();
    // The framebuffer the world is drawn into, of `size` pixels; bound.
    void UseSceneFramebuffer(glm::ivec2 size);
    // Of the bound world texture, as `stretchNearest` says.
    void SetStretchFilter();
    // The world seen by `camera` into the bound framebuffer of `size` pixels.
    void DrawWorld(const Engine::Camera& camera, glm::ivec2 size);
    // `pixelsPerUnit`: how many pixels tall a thing one unit across is at one unit from the camera.
    void Collect(const Engine::Camera& camera, const glm::mat4& viewProjection, float pixelsPerUnit);
    static std::array<glm::vec4, 6> FrustumOf(const glm::mat4& viewProjection);
    static bool Inside(const std::array<glm::vec4, 6>& frustum, const DrawItem& item);
    // The sun's view for the shadow map, around where the camera looks.
    glm::mat4 SunViewProjection(const Engine::Camera& camera, glm::vec3 toLight);
    // Whether the sun's view or any caster differs from what the map holds; remembers them when so.
    bool ShadowsChanged(const glm::mat4& sunViewProjection);
    void DrawShadows(const glm::mat4& sunViewProjection);
    void DrawSky(const Engine::Camera& camera, const Engine::RenderSettings& settings, glm::vec3 toLight,
                 glm::vec3 lightColor);
    void UseLit(const Program& program, const LitView& view);
    // `list`'s items by the buffers `mesh` names, one draw each, `make` giving each item's instance. With
    // `keepOrder` the items are drawn in the list's order, so a change of buffers starts a new draw.
    template <class Make>
    void DrawByShape(const std::vector<const DrawItem*>& list, bool keepOrder, Make make,
                     std::size_t DrawItem::*mesh = &DrawItem::mesh);
    void DrawInstances(std::size_t mesh);
    void DrawLit(const std::vector<const DrawItem*>& list, bool keepOrder,
                 std::size_t DrawItem::*mesh = &DrawItem::litMesh);
    void DrawOutlines(const glm::mat4& viewProjection, glm::vec3 cameraPosition);
    void DrawPreview(const glm::mat4& viewProjection, glm::vec3 cameraPosition, bool valid);
    void DrawGlows(const glm::mat4& viewProjection, glm::vec3 cameraPosition);
    const Engine::Light* Sun() const;

    Engine::Runtime& runtime;
    // Each shape in each detail, then the box's faces towards each corner.
    std::array<ShapeBuffers, Engine::meshShapes * Engine::shapeDetails + Engine::boxFacings> shapes{};
    Program lit;
    Program hatched;
    Program depth;
    Program sky;
    Program sun;
    Program outline;
    Program dashed;
    Program glow;
    Program present;
    unsigned int instanceBuffer = 0;
    // The dome the sky is drawn on.
    ShapeBuffers dome;
    // Without attributes, for the draws made from the vertex number alone.
    unsigned int emptyArray = 0;
    unsigned int shadowFramebuffer = 0;
    unsigned int shadowTexture = 0;
    unsigned int sceneFramebuffer = 0;
    unsigned int sceneColor = 0;
    unsigned int sceneDepth = 0;
    glm::ivec2 sceneSize{0};
    // The world is stretched over the window by its nearest pixel, not a blend.
    bool stretchNearest = false;
    // The pixels the last Draw drew the world at.
    glm::ivec2 drawnSize{0};
    // Where the sun's square is centred, in the sun's view, and for which sun: it moves only with slack.
    glm::vec3 shadowCentre{0.0f};
    glm::vec3 shadowToLight{0.0f};
    ResolutionChooser resolution;
    float lastScale = 1.0f;
    // Scaled gl_FragCoord periods of the preview's dashes and hatching stay the same on the screen.
    float pixelScale = 1.0f;
    // Kept between frames so collecting allocates nothing once the scene has been seen. The lists point
    // into `items`, which is whole before any list is made.
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> solids;
    std::vector<const DrawItem*> seeThrough;
    std::vector<const DrawItem*> outlined;
    std::vector<const DrawItem*> glowing;
    std::vector<const DrawItem*> casters;
    std::vector<const DrawItem*> previews;
    // The sun's view and the casters' placements the shadow map was drawn with, and this frame's.
    std::vector<glm::mat4> shadowedModels;
    std::vector<glm::mat4> casterModels;
    // One draw's instances, filled afresh for each.
    std::vector<Instance> instances;
    int drawCalls = 0;
};

}  // namespace Frontend
