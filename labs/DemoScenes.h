#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace hb {
class Scene;
}

namespace hb::labs {

// Scenes built in code for the render checks and the render benchmark. The materials live as
// long as the returned set.
struct DemoMaterials {
    std::vector<std::unique_ptr<Material>> all;
    Material* Make(Vec4 color, Vec3 emission = Vec3(0.0f));
};

// Ground (emissive green-grey top at y = 0), a box of pure emissive colour in the middle of the
// view, the sky above: every sampled pixel has one known colour.
struct RenderCheckColors {
    static constexpr Vec3 skyTop{0.20f, 0.45f, 0.90f};
    static constexpr Vec3 skyBottom{0.95f, 0.85f, 0.70f};
    static constexpr Vec3 box{0.90f, 0.15f, 0.10f};
    static constexpr Vec3 ground{0.25f, 0.60f, 0.30f};
};
void BuildRenderCheckScene(Scene& scene, DemoMaterials& materials);

// A hero-sized figure of 11 primitives (head, chest, hips, arms, legs) under one BodyRenderer;
// returns its root (the hips are "Hips").
std::unique_ptr<GameObject> BuildShapeFigure(const Material* body, const std::string& name = "Humanoid");

// 13 figures and 100 boxes, the load of a busy level.
void BuildCrowdScene(Scene& scene, DemoMaterials& materials);

}  // namespace hb::labs
