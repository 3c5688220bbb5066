/*
 * Builds demo scenes from primitive shapes, with no asset files. Shape hangs a coloured primitive
 * under a parent, and AddCamera and AddSun add the view and the light. Each builder assembles its
 * objects under a detached root and then moves that root into the scene, which takes ownership.
 * Renderers hold plain pointers to materials, so the DemoMaterials set must outlive the scene that
 * uses it.
 */
#include "labs/DemoScenes.h"

#include "engine/core/Scene.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"

namespace hb::labs {

namespace {

// The position is relative to the parent, so nested parts add up their offsets. The parent owns
// the new object; the returned pointer is for hanging more parts on it.
GameObject* Shape(GameObject* parent, const std::string& name, ShapeKind kind, Vec3 position, Vec3 size,
                  const Material* material, Vec3 euler = Vec3(0.0f)) {
    GameObject* o = parent->AddChild(name);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = kind;
    r->size = size;
    r->sharedMaterial = material;
    return o;
}

Color ToColor(Vec3 c) { return Color{c.x, c.y, c.z, 1.0f}; }

GameObject* AddCamera(Scene& scene, Vec3 position, Vec3 lookAt, Vec3 skyTop, Vec3 skyBottom) {
    auto cam = std::make_unique<GameObject>("Main Camera");
    auto* c = cam->AddComponent<Camera>();
    c->skyTopColor = ToColor(skyTop);
    c->skyBottomColor = ToColor(skyBottom);
    cam->transform().SetPosition(position);
    // The position and the target must differ, or normalising a zero vector gives no direction; a
    // view straight up or down would also clash with the up vector.
    cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), Vec3(0, 1, 0)));
    return scene.Instantiate(std::move(cam));
}

void AddSun(Scene& scene) {
    auto sun = std::make_unique<GameObject>("Sun");
    sun->AddComponent<DirectionalLight>();
    // The sun's forward axis points down and towards +z, the way both scenes' cameras look.
    sun->transform().SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.35f, -0.6f, 0.7f)), Vec3(0, 1, 0)));
    scene.Instantiate(std::move(sun));
}

}  // namespace

Material* DemoMaterials::Make(Vec4 color, Vec3 emission) {
    // Each material has its own heap allocation, so pointers handed out earlier stay valid when
    // the vector grows.
    all.push_back(std::make_unique<Material>());
    all.back()->color = Color{color.x, color.y, color.z, color.w};
    all.back()->emission = Color{emission.x, emission.y, emission.z, 1.0f};
    return all.back().get();
}

void BuildRenderCheckScene(Scene& scene, DemoMaterials& materials) {
    using C = RenderCheckColors;
    auto root = std::make_unique<GameObject>("RenderCheck");
    // Emissive on black: the pixel is the emitted colour exactly, whatever the light does.
    Shape(root.get(), "Ground", ShapeKind::Box, {0, -0.5f, 10}, {60, 1, 60}, materials.Make(Vec4(0, 0, 0, 1), C::ground));
    // Centred at the camera's own height, 1, and straight ahead of it, so the middle of the view
    // falls on the box.
    Shape(root.get(), "Box", ShapeKind::Box, {0, 1, 0}, {1.5f, 1.5f, 1.5f}, materials.Make(Vec4(0, 0, 0, 1), C::box));
    scene.Instantiate(std::move(root));
    AddCamera(scene, {0, 1, -8}, {0, 1, 0}, C::skyTop, C::skyBottom);
    AddSun(scene);
}

// Builds a tree of parts: hips at height 1, the chest 0.33 above them at 1.33, the head 0.42 above
// that at 1.75. The parts carry no material of their own; the body material sits on the root's
// BodyRenderer. The caller owns the result and places it by its root, whose origin is at foot
// level.
std::unique_ptr<GameObject> BuildShapeFigure(const Material* body, const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<BodyRenderer>()->sharedMaterial = body;
    GameObject* hips = Shape(root.get(), "Hips", ShapeKind::Box, {0, 1.0f, 0}, {0.34f, 0.22f, 0.2f}, nullptr);
    GameObject* chest = Shape(hips, "Chest", ShapeKind::Box, {0, 0.33f, 0}, {0.4f, 0.42f, 0.22f}, nullptr);
    Shape(chest, "Head", ShapeKind::Sphere, {0, 0.42f, 0}, {0.3f, 0.3f, 0.3f}, nullptr);
    // Side -1 is left and mirrors x: the left arm sits at -0.27, the right at 0.27. Forearms and
    // lower legs use x = 0 because they inherit the offset from the limb above.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        const std::string n = side < 0 ? "Left" : "Right";
        GameObject* upper = Shape(chest, n + "Arm", ShapeKind::Capsule, {0.27f * s, 0.02f, 0}, {0.11f, 0.36f, 0.11f}, nullptr);
        Shape(upper, n + "ForeArm", ShapeKind::Capsule, {0, -0.32f, 0}, {0.1f, 0.34f, 0.1f}, nullptr);
        GameObject* thigh = Shape(hips, n + "UpLeg", ShapeKind::Capsule, {0.1f * s, -0.3f, 0}, {0.14f, 0.44f, 0.14f}, nullptr);
        Shape(thigh, n + "Leg", ShapeKind::Capsule, {0, -0.42f, 0}, {0.12f, 0.44f, 0.12f}, nullptr);
    }
    return root;
}

void BuildCrowdScene(Scene& scene, DemoMaterials& m) {
    const Material* stone = m.Make(Vec4(0.86f, 0.82f, 0.76f, 1));
    const Material* wood = m.Make(Vec4(0.72f, 0.47f, 0.25f, 1));
    const Material* body = m.Make(Vec4(0.9f, 0.2f, 0.2f, 1));
    auto level = std::make_unique<GameObject>("Crowd");
    Shape(level.get(), "Ground", ShapeKind::Box, {0, -0.5f, 0}, {40, 1, 6}, stone);
    // Three rows of 33 boxes, which with the ground make 100. Integer division gives the row: box
    // 34 is column 1, row 1, at x = -9.4 and y = 0.75. Rows are one box height apart, so they
    // stack without gaps, while columns leave 0.1 between boxes.
    for (int i = 0; i < 99; ++i)
        Shape(level.get(), "Box" + std::to_string(i), ShapeKind::Box,
              {-10.0f + 0.6f * static_cast<float>(i % 33), 0.25f + 0.5f * static_cast<float>(i / 33), 1.0f}, {0.5f, 0.5f, 0.5f}, wood);
    scene.Instantiate(std::move(level));
    // Figures stand one unit apart from x = -6 to 6, in front of the boxes as the camera sees
    // them, and share one material.
    for (int i = 0; i < 13; ++i) {
        auto h = BuildShapeFigure(body, "Figure" + std::to_string(i));
        h->transform().SetPosition({-6.0f + static_cast<float>(i), 0, 0});
        scene.Instantiate(std::move(h));
    }
    AddCamera(scene, {0, 3, -16}, {0, 1.5f, 0}, Vec3(0.45f, 0.68f, 0.95f), Vec3(0.99f, 0.91f, 0.80f));
    AddSun(scene);
}

}  // namespace hb::labs
