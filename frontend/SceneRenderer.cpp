#include "frontend/SceneRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>  // Required for: the OpenGL 3.3 core functions, which Mesa's library exports

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderWorld.h"
#include "engine/scene/ShapeMesh.h"
#include "frontend/GlObjects.h"

namespace Frontend {
namespace {

// How many renderers ahead the frame's walk over them asks the memory for.
constexpr std::size_t prefetchAhead = 8;
// A modest map: llvmpipe fills it every frame. It covers a square this wide around where the camera looks.
constexpr int shadowSize = 1024;
constexpr float shadowHalfWidth = 28.0f;
constexpr float shadowAhead = 18.0f;
constexpr float shadowDepth = 160.0f;
// The square stays where it is until the place it would be centred on is this far from its centre: turning
// swings that place round the camera, and each new square is the whole scene drawn again. At this slack
// the camera and the ground 40 m ahead of it stay inside.
constexpr float shadowSlack = 6.0f;
// In the sun's map, whose texels are some 5 cm, a round shape smaller than this is cut coarsely.
constexpr float coarseShadowBelow = 0.8f;
// Below this alpha a material is see-through and drawn after the solid ones.
constexpr float solidAlpha = 0.99f;
// Above this a material shines enough to spread a glow around it.
constexpr float glowFrom = 0.5f;
// Where the preview cannot be placed its outline is broken into dashes and its body hatched, both this
// many pixels to a period, so they read the same near and far; the outline is wider than an object's.
constexpr float previewDash = 14.0f;
constexpr float previewHatch = 12.0f;
constexpr float previewOutlineWidth = 0.012f;

// Each instance's attributes follow the shape's own two; the instanced programs read them at these places.
// The light is worked out at the vertices, where there are few, and only the sun's shadow and the fog at
// every pixel: on a renderer without a graphics card the pixels are the frame's cost. Faces are flat and
// the round shapes low, so a vertex's light is what its pixels would have had, near enough.
constexpr const char* litVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 extra;  // the emissive share, then the shine
uniform mat4 viewProjection;
uniform mat4 shadowMatrix;
uniform vec3 cameraPosition;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 skyTop;
uniform vec3 cameraForward;
uniform vec2 fog;  // the fog's share is the depth along the view * x + y; both 0 without fog
out float fogShare;
out vec3 shadowPosition;
// The colour a pixel has in shadow, and what the sun adds to it where it shines.
out vec3 shaded;
out vec3 sunlit;
flat out float alpha;
// The normal in the world: along each of the model's axes scaled back by that axis's length twice, which
// is the inverse transpose for a turn and a scale, and costs no per-instance matrix of its own.
vec3 NormalOf(mat4 model, vec3 normal) {
    mat3 axes = mat3(model);
    vec3 lengths = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    return axes * (normal / max(lengths, vec3(1e-12)));
}
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 fromEye = world.xyz - cameraPosition;
    // The depth along the view is linear across a triangle, so interpolated it is each pixel's own, and the
    // fog costs no distance per pixel.
    fogShare = dot(fromEye, cameraForward) * fog.x + fog.y;
    vec3 n = normalize(NormalOf(model, normal));
    // Looked up a little off the surface, so a face does not shadow itself. The sun's projection is
    // orthographic: its w is 1 and needs no divide per pixel.
    shadowPosition = (shadowMatrix * vec4(world.xyz + n * 0.04, 1.0)).xyz;
    gl_Position = viewProjection * world;

    // Faces turned up catch more of the sky than those turned down.
    vec3 fill = ambient * (0.78 + 0.22 * n.y) + skyTop * 0.06 * max(n.y, 0.0);
    float facing = max(dot(n, toLight), 0.0);
    // A soft highlight where the sun glances off towards the eye keeps flat faces from looking painted.
    vec3 toEye = -fromEye / max(length(fromEye), 0.0001);
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 24.0) * 0.18 * extra.y;
    float emissive = extra.x;
    shaded = mix(color.rgb * fill, color.rgb * 1.15, emissive);
    sunlit = (color.rgb * lightColor * facing + lightColor * highlight) * (1.0 - emissive);
    alpha = color.a;
}
)";

// With HATCHED defined, diagonal stripes thin the colour: the preview that cannot be placed. Only its program
// pays for them.
constexpr const char* litFragment = R"(#version 330 core
in float fogShare;
in vec3 shadowPosition;
in vec3 shaded;
in vec3 sunlit;
flat in float alpha;
uniform sampler2DShadow shadowMap;
uniform int useShadow;
uniform vec3 fogColor;
uniform float hatch;  // pixels to a period of the stripes
out vec4 fragment;

float Sunlit() {
    if (useShadow == 0) {
        return 1.0;
    }
    vec3 p = shadowPosition;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) {
        return 1.0;
    }
    // One compared tap: the linear filter already blends the four texels around it into a soft edge.
    return texture(shadowMap, p);
}

void main() {
    vec3 lit = shaded + sunlit * Sunlit();
    float a = alpha;
#ifdef HATCHED
    if (fract((gl_FragCoord.x + gl_FragCoord.y) / hatch) < 0.5) {
        a *= 0.25;
    }
#endif
    fragment = vec4(mix(lit, fogColor, clamp(fogShare, 0.0, 1.0)), a);
}
)";

constexpr const char* depthVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* depthFragment = R"(#version 330 core
void main() {}
)";

// The sky as a dome round the eye, its colour worked out at the dome's corners: the rings lie close where the
// colour turns fast, near the horizon, so the blend between them is the curve's, near enough, and no pixel
// pays for it. The dome sits at the far plane, so only the pixels no mesh covered take the sky.
constexpr const char* skyVertex = R"(#version 330 core
layout(location = 0) in vec3 ray;
uniform mat4 turnedProjection;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 toLight;
uniform vec3 lightColor;
out vec3 color;
void main() {
    // The sky turns from the horizon's colour quickly near it and slowly overhead.
    color = mix(skyHorizon, skyTop, sqrt(clamp(ray.y, 0.0, 1.0)));
    // A wide faint halo round the sun: the 12th power, by squaring.
    float sun = max(dot(ray, toLight), 0.0);
    float s4 = sun * sun * sun * sun;
    color += lightColor * (s4 * s4 * s4 * 0.12);
    gl_Position = (turnedProjection * vec4(ray, 1.0)).xyww;
}
)";

constexpr const char* skyFragment = R"(#version 330 core
in vec3 color;
out vec4 fragment;
void main() {
    fragment = vec4(color, 1.0);
}
)";

// The sun's small bright disc, the 1024th power of how straight a ray looks at it: too sharp for the dome's
// corners, so worked out per pixel, but only in a square round the sun, past whose edge the disc adds under
// a step of colour. Added over the sky where nothing hides it.
constexpr const char* sunVertex = R"(#version 330 core
uniform mat4 turnedProjection;
uniform vec3 toLight;
out vec3 direction;
// The tangent of the square's half width as seen from the eye: 7 degrees.
const float reach = 0.123;
const vec2 corners[6] =
    vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec3 side = normalize(cross(abs(toLight.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0), toLight));
    vec3 up = cross(toLight, side);
    vec2 corner = corners[gl_VertexID] * reach;
    direction = toLight + side * corner.x + up * corner.y;
    gl_Position = (turnedProjection * vec4(direction, 1.0)).xyww;
}
)";

constexpr const char* sunFragment = R"(#version 330 core
in vec3 direction;
uniform vec3 toLight;
uniform vec3 lightColor;
out vec4 fragment;
void main() {
    float disc = max(dot(normalize(direction), toLight), 0.0);
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    fragment = vec4(lightColor * disc * 1.2, 1.0);
}
)";

// The world stretched over the window, or copied, by a two-triangle square: a plain draw, which a software
// renderer spreads over its threads as it does every other, and fills faster than one oversized triangle.
constexpr const char* presentVertex = R"(#version 330 core
out vec2 at;
const vec2 corners[6] =
    vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec2 device = corners[gl_VertexID];
    at = device * 0.5 + 0.5;
    gl_Position = vec4(device, 0.0, 1.0);
}
)";

// Outlines in one colour, solid or dashed. A solid one has no discard, so a software renderer tests the
// depth of its hull's hidden inside before running the shader and skips it there.
constexpr const char* outlineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 instanceColor;
uniform mat4 viewProjection;
flat out vec4 color;
void main() {
    color = instanceColor;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* outlineFragment = R"(#version 330 core
flat in vec4 color;
out vec4 fragment;
void main() {
    fragment = color;
}
)";

constexpr const char* dashedFragment = R"(#version 330 core
flat in vec4 color;
uniform float dash;  // pixels to a dash and its gap
out vec4 fragment;
void main() {
    // A checkerboard on the screen breaks an edge into dashes whichever way it runs.
    vec2 cell = floor(gl_FragCoord.xy / max(dash, 1.0));
    if (mod(cell.x + cell.y, 2.0) > 0.5) {
        discard;
    }
    fragment = color;
}
)";

// Glows that fade towards their edge.
constexpr const char* glowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 instanceColor;
layout(location = 7) in vec4 extra;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
flat out vec4 color;
flat out vec3 along;
// The normal in the world: along each of the model's axes scaled back by that axis's length twice, which
// is the inverse transpose for a turn and a scale, and costs no per-instance matrix of its own.
vec3 NormalOf(mat4 model, vec3 normal) {
    mat3 axes = mat3(model);
    vec3 lengths = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    return axes * (normal / max(lengths, vec3(1e-12)));
}
void main() {
    color = instanceColor;
    along = extra.xyz;
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = NormalOf(model, normal);
    gl_Position = viewProjection * world;
}
)";

constexpr const char* glowFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
flat in vec4 color;
flat in vec3 along;
uniform vec3 cameraPosition;
out vec4 fragment;
void main() {
    // The glow's shell is seen from inside: strongest where it looks straight through towards the core. A
    // rod's end faces glow not at all: they would shine where its pieces meet.
    vec3 normal = normalize(worldNormal);
    float through = abs(dot(normal, normalize(cameraPosition - worldPosition)));
    float side = 1.0 - abs(dot(normal, along));
    fragment = vec4(color.rgb * color.a * pow(through, 2.5) * side, 1.0);
}
)";

void SetMatrix(int place, const glm::mat4& value) {
    if (place >= 0) {
        glUniformMatrix4fv(place, 1, GL_FALSE, glm::value_ptr(value));
    }
}

void SetVector(int place, glm::vec3 value) {
    if (place >= 0) {
        glUniform3fv(place, 1, glm::value_ptr(value));
    }
}

void SetFloat(int place, float value) {
    if (place >= 0) {
        glUniform1f(place, value);
    }
}

void SetInt(int place, int value) {
    if (place >= 0) {
        glUniform1i(place, value);
    }
}

// `source` with `name` defined after its version line.
std::string WithDefinition(const char* source, const char* name) {
    std::string text(source);
    text.insert(text.find('\n') + 1, std::string("#define ") + name + "\n");
    return text;
}

// The buffers of a shape in a detail, and back.
std::size_t MeshOf(Engine::MeshShape shape, Engine::ShapeDetail detail) {
    return static_cast<std::size_t>(shape) * Engine::shapeDetails + static_cast<std::size_t>(detail);
}

// The box's faces towards one corner come after every shape's details.
constexpr std::size_t firstBoxFaces = static_cast<std::size_t>(Engine::meshShapes * Engine::shapeDetails);

Engine::MeshShape ShapeOf(std::size_t mesh) {
    return static_cast<Engine::MeshShape>(mesh / Engine::shapeDetails);
}

Engine::ShapeDetail DetailOf(std::size_t mesh) {
    return static_cast<Engine::ShapeDetail>(mesh % Engine::shapeDetails);
}

// Mesa's renderers that run on the processor, where every pixel drawn is the game's own time.
bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) {
        return false;
    }
    const std::string renderer(name);
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software") != std::string::npos;
}

// The same placement with the mesh grown by `margin` world units on every side (planes stay flat).
// The mesh's axis along which it is a rod (far longer than across, and than `margin`), or -1.
int RodAxis(glm::vec3 worldSize, float margin) {
    const float shortest = std::min({worldSize.x, worldSize.y, worldSize.z});
    const float longest = std::max({worldSize.x, worldSize.y, worldSize.z});
    if (longest <= 4.0f * std::max(shortest, margin)) {
        return -1;
    }
    return worldSize.x == longest ? 0 : worldSize.y == longest ? 1 : 2;
}

// The mesh grown by `margin` on every side, or on none along `keep` (an axis, or -1 for none).
glm::mat4 Grown(const glm::mat4& model, glm::vec3 worldSize, float margin, int keep = -1) {
    glm::vec3 grow{1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        grow[axis] = worldSize[axis] > 1e-5f && axis != keep
                         ? (worldSize[axis] + 2.0f * margin) / worldSize[axis]
                         : 1.0f;
    }
    return glm::scale(model, grow);
}

// Whether `object` is `root` or lies anywhere below it.
bool IsWithin(const Engine::GameObject& object, const Engine::GameObject* root) {
    for (const Engine::GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(Engine::Runtime& runtime) : runtime(runtime), resolution(IsSoftwareRenderer()) {
    MakeShapes();
    MakePrograms();
    MakeShadowMap();
    MakeDome();
    glGenVertexArrays(1, &emptyArray);
}

SceneRenderer::~SceneRenderer() {
    for (ShapeBuffers& shape : shapes) {
        DeleteBuffers(shape);
    }
    DeleteBuffers(dome);
    for (const Program* program : {&lit, &hatched, &depth, &sky, &sun, &outline, &dashed, &glow, &present}) {
        glDeleteProgram(program->id);
    }
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
}

void SceneRenderer::MakeShapes() {
    glGenBuffers(1, &instanceBuffer);
    for (std::size_t at = 0; at < shapes.size(); ++at) {
        const Engine::ShapeMesh mesh =
            at < firstBoxFaces ? Engine::ShapeMesh::Make(ShapeOf(at), DetailOf(at))
                               : Engine::ShapeMesh::BoxFaces(static_cast<int>(at - firstBoxFaces));
        ShapeBuffers& buffers = shapes[at];
        glGenVertexArrays(1, &buffers.vertexArray);
        glBindVertexArray(buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Engine::ShapeVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glGenBuffers(1, &buffers.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint16_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Engine::ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(Engine::ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Engine::ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(Engine::ShapeVertex, normal)));
        // Each shape reads its instances from the one buffer that every draw fills afresh.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const auto PerInstance = [](GLuint place, GLint count, std::size_t offset) {
            glEnableVertexAttribArray(place);
            glVertexAttribPointer(place, count, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribDivisor(place, 1);
        };
        for (GLuint column = 0; column < 4; ++column) {
            PerInstance(2 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
        }
        PerInstance(6, 4, offsetof(Instance, color));
        PerInstance(7, 4, offsetof(Instance, extra));
        buffers.indexCount = static_cast<int>(mesh.Indices().size());
    }
    glBindVertexArray(0);
}

void SceneRenderer::DeleteBuffers(const ShapeBuffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vertexArray);
    glDeleteBuffers(1, &buffers.vertexBuffer);
    glDeleteBuffers(1, &buffers.indexBuffer);
}

void SceneRenderer::MakeDome() {
    // Degrees above the horizon, close together where the sky's colour turns fast; below it the sky is the
    // horizon's colour.
    constexpr std::array<float, 17> rings = {-90.0f, 0.0f,  0.6f,  1.5f,  3.0f,  5.0f,  8.0f,  12.0f, 17.0f,
                                             23.0f,  30.0f, 38.0f, 47.0f, 57.0f, 68.0f, 79.0f, 90.0f};
    constexpr int segments = 32;
    std::vector<glm::vec3> rays;
    for (const float ring : rings) {
        const float elevation = glm::radians(ring);
        for (int around = 0; around <= segments; ++around) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(around) / segments;
            rays.emplace_back(std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                              std::cos(elevation) * std::cos(azimuth));
        }
    }
    std::vector<std::uint16_t> indices;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int around = 0; around < segments; ++around) {
            const auto at = static_cast<std::uint16_t>(ring * (segments + 1) + around);
            const auto above = static_cast<std::uint16_t>(at + segments + 1);
            indices.insert(indices.end(),
                           {at, static_cast<std::uint16_t>(at + 1), above, above,
                            static_cast<std::uint16_t>(at + 1), static_cast<std::uint16_t>(above + 1)});
        }
    }
    glGenVertexArrays(1, &dome.vertexArray);
    glBindVertexArray(dome.vertexArray);
    glGenBuffers(1, &dome.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, dome.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rays.size() * sizeof(glm::vec3)), rays.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &dome.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dome.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    dome.indexCount = static_cast<int>(indices.size());
    glBindVertexArray(0);
}

void SceneRenderer::MakePrograms() {
    const auto Places = [](Program& program) {
        const auto At = [&](const char* name) { return glGetUniformLocation(program.id, name); };
        program.viewProjection = At("viewProjection");
        program.shadowMatrix = At("shadowMatrix");
        program.toLight = At("toLight");
        program.lightColor = At("lightColor");
        program.ambient = At("ambient");
        program.skyTop = At("skyTop");
        program.skyHorizon = At("skyHorizon");
        program.shadowMap = At("shadowMap");
        program.useShadow = At("useShadow");
        program.cameraPosition = At("cameraPosition");
        program.cameraForward = At("cameraForward");
        program.fog = At("fog");
        program.fogColor = At("fogColor");
        program.turnedProjection = At("turnedProjection");
        program.dash = At("dash");
        program.hatch = At("hatch");
        program.picture = At("picture");
    };
    lit.id = LinkProgram(litVertex, litFragment);
    hatched.id = LinkProgram(litVertex, WithDefinition(litFragment, "HATCHED").c_str());
    depth.id = LinkProgram(depthVertex, depthFragment);
    sky.id = LinkProgram(skyVertex, skyFragment);
    sun.id = LinkProgram(sunVertex, sunFragment);
    outline.id = LinkProgram(outlineVertex, outlineFragment);
    dashed.id = LinkProgram(outlineVertex, dashedFragment);
    glow.id = LinkProgram(glowVertex, glowFragment);
    present.id = LinkProgram(presentVertex, pictureFragment);
    for (Program* program : {&lit, &hatched, &depth, &sky, &sun, &outline, &dashed, &glow, &present}) {
        Places(*program);
    }
}

void SceneRenderer::MakeShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Sixteen bits: a step of 2.4 mm over the sun's depth, far under the 4 cm the lookup stands off a
    // face, and a renderer without a graphics card compares them at two thirds of the cost of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler with linear filtering: each tap is already a small soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map's framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::UseSceneFramebuffer(glm::ivec2 size) {
    if (sceneFramebuffer == 0) {
        glGenFramebuffers(1, &sceneFramebuffer);
        glGenTextures(1, &sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    if (size == sceneSize) {
        return;
    }
    sceneSize = size;
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    AllocateWindowPicture(size);
    SetStretchFilter();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the world's framebuffer is incomplete");
    }
}

void SceneRenderer::SetStretchFilter() {
    const GLint filter = stretchNearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// The six planes (inside where dot(xyz, p) + w >= 0) of what a view-projection sees.
std::array<glm::vec4, 6> SceneRenderer::FrustumOf(const glm::mat4& m) {
    const auto Row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<glm::vec4, 6> planes{Row(3) + Row(0), Row(3) - Row(0), Row(3) + Row(1),
                                    Row(3) - Row(1), Row(3) + Row(2), Row(3) - Row(2)};
    for (glm::vec4& plane : planes) {
        plane /= glm::length(glm::vec3(plane));
    }
    return planes;
}

bool SceneRenderer::Inside(const std::array<glm::vec4, 6>& frustum, const DrawItem& item) {
    const glm::vec3 centre(item.model[3]);
    return std::all_of(frustum.begin(), frustum.end(), [&](const glm::vec4& plane) {
        return glm::dot(glm::vec3(plane), centre) + plane.w >= -item.radius;
    });
}

const Engine::Light* SceneRenderer::Sun() const {
    for (const Engine::Light* light : Engine::RenderWorld::Of(runtime).Lights()) {
        if (light->IsActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

void SceneRenderer::Collect(const Engine::Camera& camera, const glm::mat4& viewProjection,
                            float pixelsPerUnit) {
    const Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
    const Engine::BuildingPlacer* placer = Engine::BuildingPlacer::Instance(runtime);
    const Engine::GameObject* preview = placer != nullptr ? placer->GetPreview() : nullptr;
    const glm::vec3 eye = camera.GetTransform().GetPosition();
    const glm::vec3 forward = camera.GetTransform().Forward();
    items.clear();
    const std::vector<Engine::MeshRenderer*>& renderers = world.Renderers();
    for (std::size_t at = 0; at < renderers.size(); ++at) {
        // The renderers lie apart in memory: asking for those a little ahead hides the wait for each.
        if (at + prefetchAhead < renderers.size()) {
            __builtin_prefetch(renderers[at + prefetchAhead]);
        }
        const Engine::MeshRenderer* renderer = renderers[at];
        if (!renderer->IsVisible()) {
            continue;
        }
        const Engine::Material& material = *renderer->GetMaterial();
        DrawItem item;
        glm::vec3 size = renderer->size;
        if (renderer->shape == Engine::MeshShape::Plane) {
            size.y = 1.0f;
        }
        item.model =
            glm::scale(glm::translate(renderer->GetTransform().LocalToWorld(), renderer->offset), size);
        for (int axis = 0; axis < 3; ++axis) {
            item.size[axis] = glm::length(glm::vec3(item.model[axis]));
        }
        if (renderer->shape == Engine::MeshShape::Plane) {
            item.size.y = 0.0f;
        }
        item.radius = 0.5f * glm::length(item.size);
        item.depth = glm::dot(glm::vec3(item.model[3]) - eye, forward);
        // Round shapes far off are cut coarsely, for the camera and for the sun's map alike.
        const Engine::OnScreen seen = Engine::SeenOnScreen(item.radius, item.depth, pixelsPerUnit);
        item.mesh = MeshOf(renderer->shape, seen.detail);
        item.shadowMesh =
            MeshOf(renderer->shape,
                   item.radius < coarseShadowBelow ? Engine::ShapeDetail::Coarse : Engine::ShapeDetail::Fine);
        item.litMesh = item.mesh;
        // Half of a box's vertices face away from the eye: the driver would shade them and then cull them.
        if (renderer->shape == Engine::MeshShape::Box) {
            if (const std::optional<int> facing = Engine::BoxFacesSeenFrom(item.model, eye)) {
                item.litMesh = firstBoxFaces + static_cast<std::size_t>(*facing);
            }
        }
        item.tiny = !seen.drawn;
        item.color = material.color;
        item.emissive = std::clamp(material.emissive, 0.0f, 1.0f);
        item.shine = std::max(material.shine, 0.0f);
        item.shape = renderer->shape;
        item.outline = world.OutlineOf(*renderer);
        item.preview = preview != nullptr && IsWithin(renderer->GetGameObject(), preview);
        // What glows is light, and light casts no shadow; nor does a preview, which is not there yet.
        item.castsShadow = renderer->castShadows && material.color.a >= solidAlpha &&
                           item.emissive <= glowFrom && !item.preview;
        items.push_back(item);
    }

    const std::array<glm::vec4, 6> frustum = FrustumOf(viewProjection);
    solids.clear();
    seeThrough.clear();
    outlined.clear();
    glowing.clear();
    casters.clear();
    previews.clear();
    for (const DrawItem& item : items) {
        if (item.castsShadow) {
            casters.push_back(&item);
        }
        if (item.tiny || !Inside(frustum, item)) {
            continue;
        }
        if (item.preview) {
            if (item.shape != Engine::MeshShape::Plane) {
                previews.push_back(&item);
            }
            continue;
        }
        (item.color.a >= solidAlpha ? solids : seeThrough).push_back(&item);
        if (item.outline != nullptr && item.shape != Engine::MeshShape::Plane) {
            outlined.push_back(&item);
        }
        if (item.emissive > glowFrom) {
            glowing.push_back(&item);
        }
    }
    // Near to far lets the depth test skip hidden pixels; see-through ones blend far to near. The ground
    // goes last: whatever stands on it hides part of it, and its centre says nothing of how near it is.
    std::sort(solids.begin(), solids.end(), [](const DrawItem* a, const DrawItem* b) {
        const bool aGround = a->shape == Engine::MeshShape::Plane;
        const bool bGround = b->shape == Engine::MeshShape::Plane;
        return aGround != bGround ? bGround : a->depth < b->depth;
    });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });
}

glm::mat4 SceneRenderer::SunViewProjection(const Engine::Camera& camera, glm::vec3 toLight) {
    const Engine::Transform& view = camera.GetTransform();
    glm::vec3 ahead = view.Forward();
    ahead.y = 0.0f;
    glm::vec3 centre = view.GetPosition() +
                       (glm::length(ahead) > 1e-3f ? glm::normalize(ahead) * shadowAhead : glm::vec3(0.0f));
    // Down on the ground, where the shadows fall: a camera high above would otherwise shift the square
    // off along the sun's slant.
    centre.y = 0.0f;
    const glm::vec3 up =
        std::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.0f), -toLight, up);
    const glm::vec3 wanted = glm::vec3(turn * glm::vec4(centre, 1.0f));
    if (toLight != shadowToLight || glm::length(glm::vec2(wanted - shadowCentre)) > shadowSlack) {
        // Moved in whole texels, so shadow edges keep their place when the square moves.
        const float texel = 2.0f * shadowHalfWidth / shadowSize;
        shadowCentre =
            glm::vec3(std::floor(wanted.x / texel) * texel, std::floor(wanted.y / texel) * texel, wanted.z);
        shadowToLight = toLight;
    }
    const glm::vec3 seen = shadowCentre;
    const glm::mat4 lightView =
        glm::translate(glm::mat4(1.0f), -glm::vec3(seen.x, seen.y, seen.z - 0.5f * shadowDepth)) * turn;
    const glm::mat4 projection = glm::orthoLH_NO(-shadowHalfWidth, shadowHalfWidth, -shadowHalfWidth,
                                                 shadowHalfWidth, 0.0f, shadowDepth);
    return projection * lightView;
}

void SceneRenderer::DrawInstances(std::size_t mesh) {
    if (instances.empty()) {
        return;
    }
    const ShapeBuffers& buffers = shapes[mesh];
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each draw: the driver need not wait for the last draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++drawCalls;
    instances.clear();
}

template <class Make>
void SceneRenderer::DrawByShape(const std::vector<const DrawItem*>& list, bool keepOrder, Make make,
                                std::size_t DrawItem::*mesh) {
    if (keepOrder) {
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t drawn = list[at]->*mesh;
            for (; at < list.size() && list[at]->*mesh == drawn; ++at) {
                instances.push_back(make(*list[at]));
            }
            DrawInstances(drawn);
        }
        return;
    }
    // Each shape in one draw, the shapes in the order of their first item in the list.
    std::vector<bool> done(shapes.size(), false);
    for (std::size_t first = 0; first < list.size(); ++first) {
        const std::size_t drawn = list[first]->*mesh;
        if (done[drawn]) {
            continue;
        }
        done[drawn] = true;
        for (std::size_t at = first; at < list.size(); ++at) {
            if (list[at]->*mesh == drawn) {
                instances.push_back(make(*list[at]));
            }
        }
        DrawInstances(drawn);
    }
}

bool SceneRenderer::ShadowsChanged(const glm::mat4& sunViewProjection) {
    casterModels.clear();
    casterModels.push_back(sunViewProjection);
    for (const DrawItem* item : casters) {
        glm::mat4 model = item->model;
        // The shape rides along in a corner that is always 1 for a placement.
        model[3][3] = 1.0f + static_cast<float>(item->shape);
        casterModels.push_back(model);
    }
    if (casterModels == shadowedModels) {
        return false;
    }
    std::swap(casterModels, shadowedModels);
    return true;
}

void SceneRenderer::DrawShadows(const glm::mat4& sunViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth.id);
    SetMatrix(depth.viewProjection, sunViewProjection);
    // Back faces into the map: the lit faces in front of them then never shadow themselves.
    glCullFace(GL_FRONT);
    const std::array<glm::vec4, 6> frustum = FrustumOf(sunViewProjection);
    std::vector<const DrawItem*> seen;
    std::copy_if(casters.begin(), casters.end(), std::back_inserter(seen),
                 [&](const DrawItem* item) { return Inside(frustum, *item); });
    DrawByShape(
        seen, false, [](const DrawItem& item) { return Instance{.model = item.model}; },
        &DrawItem::shadowMesh);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawSky(const Engine::Camera& camera, const Engine::RenderSettings& settings,
                            glm::vec3 toLight, glm::vec3 lightColor) {
    // The dome is seen from inside.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const glm::mat4 turnedProjection = camera.ProjectionMatrix() * glm::mat4(glm::mat3(camera.ViewMatrix()));
    glUseProgram(sky.id);
    SetMatrix(sky.turnedProjection, turnedProjection);
    SetVector(sky.skyTop, settings.skyTopColor);
    SetVector(sky.skyHorizon, settings.skyHorizonColor);
    SetVector(sky.toLight, toLight);
    SetVector(sky.lightColor, lightColor);
    glBindVertexArray(dome.vertexArray);
    glDrawElements(GL_TRIANGLES, dome.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
    glUseProgram(sun.id);
    SetMatrix(sun.turnedProjection, turnedProjection);
    SetVector(sun.toLight, toLight);
    SetVector(sun.lightColor, lightColor);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::UseLit(const Program& program, const LitView& view) {
    const Engine::RenderSettings& settings = Engine::RenderWorld::Of(runtime).Settings();
    glUseProgram(program.id);
    SetMatrix(program.viewProjection, view.viewProjection);
    SetMatrix(program.shadowMatrix, view.shadowMatrix);
    SetVector(program.toLight, view.toLight);
    SetVector(program.lightColor, view.lightColor);
    SetVector(program.ambient, settings.ambientColor);
    SetVector(program.skyTop, settings.skyTopColor);
    SetVector(program.cameraPosition, view.eye);
    SetVector(program.cameraForward, view.forward);
    // The fog's ramp from start to end as one multiply and add.
    const float fogScale = settings.fog ? 1.0f / std::max(settings.fogEnd - settings.fogStart, 0.001f) : 0.0f;
    if (program.fog >= 0) {
        glUniform2f(program.fog, fogScale, -settings.fogStart * fogScale);
    }
    SetVector(program.fogColor, settings.fogColor);
    SetInt(program.useShadow, view.withShadow ? 1 : 0);
    SetFloat(program.hatch, previewHatch * pixelScale);
    SetInt(program.shadowMap, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
}

void SceneRenderer::DrawLit(const std::vector<const DrawItem*>& list, bool keepOrder,
                            std::size_t DrawItem::*mesh) {
    DrawByShape(
        list, keepOrder,
        [](const DrawItem& item) {
            return Instance{.model = item.model,
                            .color = item.color,
                            .extra = glm::vec4(item.emissive, item.shine, 0.0f, 0.0f)};
        },
        mesh);
}

void SceneRenderer::DrawOutlines(const glm::mat4& viewProjection, glm::vec3 cameraPosition) {
    if (outlined.empty()) {
        return;
    }
    glUseProgram(outline.id);
    SetMatrix(outline.viewProjection, viewProjection);
    // A hull grown around each mesh, drawn from inside: only the rim past the mesh's own edge shows.
    glCullFace(GL_FRONT);
    const float pulse = 0.8f + 0.2f * static_cast<float>(std::sin(runtime.Time() * 5.0));
    DrawByShape(outlined, false, [&](const DrawItem& item) {
        const float distance = glm::length(glm::vec3(item.model[3]) - cameraPosition);
        const float width = std::clamp(distance * 0.006f, 0.025f, 0.12f);
        return Instance{.model = Grown(item.model, item.size, width),
                        .color = glm::vec4(item.outline->color * pulse, 1.0f)};
    });
    glCullFace(GL_BACK);
}

void SceneRenderer::DrawPreview(const glm::mat4& viewProjection, glm::vec3 cameraPosition, bool valid) {
    // Pulled a little towards the eye: where the preview meets a building face to face it wins every pixel
    // in every frame, rather than each in turn.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // Its front surface into depth alone first: the outline's hull then shows only past the preview's edge,
    // and the see-through body is laid once over each pixel rather than once for each of its parts.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawLit(previews, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawLit(previews, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);

    const Program& edge = valid ? outline : dashed;
    glUseProgram(edge.id);
    SetMatrix(edge.viewProjection, viewProjection);
    SetFloat(edge.dash, previewDash * pixelScale);
    glCullFace(GL_FRONT);
    DrawByShape(previews, false, [&](const DrawItem& item) {
        const float distance = glm::length(glm::vec3(item.model[3]) - cameraPosition);
        const float width = std::clamp(distance * previewOutlineWidth, 0.04f, 0.2f);
        // The preview's own colour, lightened so the outline stands out from the body it rings.
        return Instance{.model = Grown(item.model, item.size, width),
                        .color = glm::vec4(glm::mix(glm::vec3(item.color), glm::vec3(1.0f), 0.4f), 1.0f)};
    });
    glCullFace(GL_BACK);
}

void SceneRenderer::DrawGlows(const glm::mat4& viewProjection, glm::vec3 cameraPosition) {
    if (glowing.empty()) {
        return;
    }
    glUseProgram(glow.id);
    SetMatrix(glow.viewProjection, viewProjection);
    SetVector(glow.cameraPosition, cameraPosition);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glCullFace(GL_FRONT);
    DrawByShape(glowing, false, [](const DrawItem& item) {
        const float smallest = std::max(std::min({item.size.x, item.size.y, item.size.z}), 0.01f);
        const float margin = std::clamp(smallest * 0.9f, 0.05f, 0.3f);
        // A rod (a beam, perhaps in pieces laid end to end) glows round it, not past or through its ends, so
        // pieces make one even glow rather than a bead at every joint.
        const int rod = RodAxis(item.size, margin);
        const glm::mat4 shell = Grown(item.model, item.size, margin, rod);
        // A see-through thing glows as faintly as it shows.
        const float strength = (item.emissive - glowFrom) / (1.0f - glowFrom) * item.color.a;
        return Instance{.model = shell,
                        .color = glm::vec4(glm::vec3(item.color) * 0.8f, strength),
                        .extra = glm::vec4(
                            rod >= 0 ? glm::normalize(glm::vec3(item.model[rod])) : glm::vec3(0.0f), 0.0f)};
    });
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Observe(double workMs) {
    if (resolution.Observe(workMs)) {
        Engine::Log::Info(Engine::Format(
            "On this software renderer the world is drawn at {0} % of the resolution",
            static_cast<int>(resolution.Scale(Engine::RenderWorld::automaticResolution) * 100.0f + 0.5f)));
    }
}

void SceneRenderer::Draw(glm::ivec2 size) {
    drawCalls = 0;
    Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
    const Engine::RenderSettings& settings = world.Settings();
    lastScale = resolution.Scale(world.ResolutionScale());
    const glm::ivec2 drawn = glm::max(glm::ivec2(glm::round(glm::vec2(size) * lastScale)), glm::ivec2(1));
    drawnSize = drawn;
    pixelScale = static_cast<float>(drawn.y) / static_cast<float>(std::max(size.y, 1));
    UseSceneFramebuffer(drawn);
    glViewport(0, 0, drawn.x, drawn.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(settings.skyHorizonColor.r, settings.skyHorizonColor.g, settings.skyHorizonColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Engine::Camera* camera = world.MainCamera();
    if (camera != nullptr && size.x > 0 && size.y > 0) {
        DrawWorld(*camera, drawn);
    }
    // A software renderer starts on what it was given only when told to: told now, it draws the world while
    // the interface is laid out.
    glFlush();
}

void SceneRenderer::Present(glm::ivec2 size) {
    const glm::ivec2 drawn = drawnSize;
    // Stretched over the whole window, or copied at its size; the interface then draws over it at the
    // window's own resolution.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glUseProgram(present.id);
    SetInt(present.picture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    // At its size or exactly half, each world pixel covers one or two by two of the window's: taking the
    // nearest is then exact, and on a software renderer it costs half of blending four.
    const bool nearest = drawn == size || drawn * 2 == size;
    if (nearest != stretchNearest) {
        stretchNearest = nearest;
        SetStretchFilter();
    }
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls;
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::DrawWorld(const Engine::Camera& camera, glm::ivec2 size) {
    const Engine::RenderWorld& world = Engine::RenderWorld::Of(runtime);
    const Engine::RenderSettings& settings = world.Settings();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+Z forward), so a face seen from outside turns clockwise on screen.
    glFrontFace(GL_CW);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 eye = camera.GetTransform().GetPosition();
    const float pixelsPerUnit =
        static_cast<float>(size.y) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    Collect(camera, viewProjection, pixelsPerUnit);

    const Engine::Light* sun = Sun();
    const glm::vec3 toLight =
        sun != nullptr ? -glm::normalize(sun->Direction()) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 lightColor = sun != nullptr ? sun->color * sun->intensity : glm::vec3(0.0f);
    const bool withShadow = sun != nullptr && sun->castsShadows;
    LitView view{.viewProjection = viewProjection,
                 .eye = eye,
                 .forward = camera.GetTransform().Forward(),
                 .toLight = toLight,
                 .lightColor = lightColor,
                 .withShadow = withShadow};
    if (withShadow) {
        const glm::mat4 sunViewProjection = SunViewProjection(camera, toLight);
        // The map is drawn again only when the sun's square or a caster has moved: mostly it stands still.
        if (ShadowsChanged(sunViewProjection)) {
            GLint target = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
            DrawShadows(sunViewProjection);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            glViewport(0, 0, size.x, size.y);
        }
        // Clip space to the map's 0..1 texture and depth range.
        const glm::mat4 toTexture =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
        view.shadowMatrix = toTexture * sunViewProjection;
    }

    UseLit(lit, view);
    DrawLit(solids, false);
    DrawOutlines(viewProjection, eye);
    // After the solid meshes, so the sky is worked out only where none of them is.
    DrawSky(camera, settings, toLight, lightColor);

    if (!seeThrough.empty()) {
        UseLit(lit, view);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Blended far to near, so each shape's run keeps its place in that order.
        // In the list's order: faces towards the eye would break it into a draw for each change of corner.
        DrawLit(seeThrough, true, &DrawItem::mesh);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (!previews.empty()) {
        // Last of the meshes: it stands nearest, and shows what lies behind it.
        const Engine::BuildingPlacer* placer = Engine::BuildingPlacer::Instance(runtime);
        const bool valid = placer != nullptr && placer->IsPreviewValid();
        UseLit(valid ? lit : hatched, view);
        DrawPreview(viewProjection, eye, valid);
    }
    DrawGlows(viewProjection, eye);

    // The interface is drawn over this with its own state; leave the defaults it expects.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

}  // namespace Frontend
