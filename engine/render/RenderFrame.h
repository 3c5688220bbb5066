#pragma once
#include <array>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace hb {

// The meshes the backends hold; a capsule is drawn as a cylinder and two spheres.
enum class MeshKind { Box, Sphere, Cylinder, Cone, Torus, Wedge, Count };
constexpr int kMeshKindCount = static_cast<int>(MeshKind::Count);

// One shape to draw: a unit mesh ([-0.5, 0.5] on every axis) placed by `model`.
struct DrawInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    Vec4 emissionFill{0.0f, 0.0f, 0.0f, -1.0f};  // emitted rgb; w = "_FillAmount", negative for none
};

// A round quad: a blob shadow lying on the ground, or a particle facing the camera.
struct DrawQuad {
    Vec4 centerSize{0.0f};  // xyz centre, w diameter
    Vec4 color{0.0f};
};

// Everything one frame draws, built from the scene and handed to a backend. Backends draw each
// non-empty list with one instanced call, so a frame's draw calls are the sky's, one per
// non-empty list and the interface's.
struct RenderFrame {
    Vec2 viewport{1.0f};
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 skyTop{0.45f, 0.68f, 0.95f};
    Vec3 skyBottom{0.99f, 0.91f, 0.80f};
    Vec3 lightDirection{0.35f, -0.6f, 0.7f};  // the way the light travels
    Vec3 lightColor{1.0f};
    std::array<std::vector<DrawInstance>, kMeshKindCount> opaque;
    std::array<std::vector<DrawInstance>, kMeshKindCount> transparent;
    std::vector<DrawQuad> shadows;
    std::vector<DrawQuad> particles;
    float time = 0.0f;             // seconds, for moving surfaces (the gauge's liquid)
    std::vector<UiQuad> ui;        // the interface over everything, drawn with one call
    UiAtlasView uiAtlas;

    void Clear();
    std::size_t InstanceCount() const;
    // Draw calls a backend makes for this frame: the sky, then one per non-empty list (the
    // interface is one list).
    int BatchCount() const;
};

struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;
};

}  // namespace hb
