/*
 * Builds three scenes in code, with no asset files: a plain one with exact colours, a showcase of
 * shapes and effects, and a crowd for load. In each, parts are hung under a detached root, which
 * is then moved into the scene; camera and sun go in last. Renderers are handed raw pointers to
 * materials that DemoMaterials owns, so that collection has to outlive the scene's use of them.
 */
#include "app/DemoScenes.h"

#include "engine/core/Scene.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"

namespace hb::app {

namespace {

// Position and angles are local to the parent, so nested parts move and turn with it. The returned
// pointer is owned by the parent and serves to hang further parts on.
GameObject* Shape(GameObject* parent, const std::string& name, ShapeKind kind, Vec3 position, Vec3 size,
                  const Material* material, Vec3 euler = Vec3(0.0f)) {
    GameObject* o = parent->AddChild(name);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = kind;
    // The size goes on the renderer and not into the transform's scale, so a child's offset and
    // size are not stretched by its parent's dimensions.
    r->size = size;
    r->sharedMaterial = material;
    return o;
}

Color ToColor(Vec3 c) { return Color{c.x, c.y, c.z, 1.0f}; }

// Returns the instantiated object so that the caller can still add components to it. lookAt must
// differ from position, since a zero vector cannot be normalised, and must not lie straight above
// or below it, where the fixed up vector leaves the roll undefined.
GameObject* AddCamera(Scene& scene, Vec3 position, Vec3 lookAt, Vec3 skyTop, Vec3 skyBottom) {
    auto cam = std::make_unique<GameObject>("Main Camera");
    auto* c = cam->AddComponent<Camera>();
    c->skyTopColor = ToColor(skyTop);
    c->skyBottomColor = ToColor(skyBottom);
    cam->transform().SetPosition(position);
    cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), Vec3(0, 1, 0)));
    return scene.Instantiate(std::move(cam));
}

void AddSun(Scene& scene) {
    auto sun = std::make_unique<GameObject>("Sun");
    sun->AddComponent<DirectionalLight>();
    // Points the object's +Z down, to the right and away from the cameras here, which look towards
    // +Z too.
    sun->transform().SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.35f, -0.6f, 0.7f)), Vec3(0, 1, 0)));
    scene.Instantiate(std::move(sun));
}

}  // namespace

// Each call adds a new material, even for equal colours. The returned pointer stays valid as the
// list grows, because only the owning pointers move, not the materials.
Material* DemoMaterials::Make(Vec4 color, Vec3 emission) {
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
    // Spans y 0.25 to 1.75, clear of the ground's top at y = 0, and its centre is level with the
    // camera, so it sits in the middle of the view.
    Shape(root.get(), "Box", ShapeKind::Box, {0, 1, 0}, {1.5f, 1.5f, 1.5f}, materials.Make(Vec4(0, 0, 0, 1), C::box));
    scene.Instantiate(std::move(root));
    AddCamera(scene, {0, 1, -8}, {0, 1, 0}, C::skyTop, C::skyBottom);
    AddSun(scene);
}

// The caller owns the returned tree and places it by its root, which is at foot level. The parts
// carry no material of their own; the only one is on the root's BodyRenderer.
std::unique_ptr<GameObject> BuildShapeFigure(const Material* body, const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<BodyRenderer>()->sharedMaterial = body;
    GameObject* hips = Shape(root.get(), "Hips", ShapeKind::Box, {0, 1.0f, 0}, {0.34f, 0.22f, 0.2f}, nullptr);
    // Heights add up along the chain: hips at 1.0, chest at 1.33, head at 1.75.
    GameObject* chest = Shape(hips, "Chest", ShapeKind::Box, {0, 0.33f, 0}, {0.4f, 0.42f, 0.22f}, nullptr);
    Shape(chest, "Head", ShapeKind::Sphere, {0, 0.42f, 0}, {0.3f, 0.3f, 0.3f}, nullptr);
    for (int side : {-1, 1}) {
        // Mirrors the limbs in x: -1 gives the Left parts negative offsets. The lower limbs need
        // no mirroring, as they hang straight below the upper ones.
        const float s = static_cast<float>(side);
        const std::string n = side < 0 ? "Left" : "Right";
        GameObject* upper = Shape(chest, n + "Arm", ShapeKind::Capsule, {0.27f * s, 0.02f, 0}, {0.11f, 0.36f, 0.11f}, nullptr);
        Shape(upper, n + "ForeArm", ShapeKind::Capsule, {0, -0.32f, 0}, {0.1f, 0.34f, 0.1f}, nullptr);
        GameObject* thigh = Shape(hips, n + "UpLeg", ShapeKind::Capsule, {0.1f * s, -0.3f, 0}, {0.14f, 0.44f, 0.14f}, nullptr);
        Shape(thigh, n + "Leg", ShapeKind::Capsule, {0, -0.42f, 0}, {0.12f, 0.44f, 0.12f}, nullptr);
    }
    return root;
}

void BuildShowcaseScene(Scene& scene, DemoMaterials& m) {
    const Material* stone = m.Make(Vec4(0.86f, 0.82f, 0.76f, 1));
    const Material* stoneDark = m.Make(Vec4(0.72f, 0.67f, 0.61f, 1));
    const Material* wood = m.Make(Vec4(0.72f, 0.47f, 0.25f, 1));
    const Material* steel = m.Make(Vec4(0.80f, 0.83f, 0.88f, 1));
    const Material* red = m.Make(Vec4(0.85f, 0.16f, 0.14f, 1));
    const Material* yellow = m.Make(Vec4(0.98f, 0.80f, 0.18f, 1));
    const Material* dark = m.Make(Vec4(0.22f, 0.22f, 0.26f, 1));
    const Material* glass = m.Make(Vec4(0.65f, 0.92f, 1.0f, 0.35f));
    const Material* hero = m.Make(Vec4(0.96f, 0.96f, 0.94f, 1));
    const Material* enemy = m.Make(Vec4(0.90f, 0.18f, 0.20f, 1));
    const Material* gold = m.Make(Vec4(1.0f, 0.78f, 0.2f, 1), Vec3(0.25f, 0.18f, 0.0f));
    const Material* far = m.Make(Vec4(0.80f, 0.86f, 0.95f, 1));

    auto level = std::make_unique<GameObject>("Showcase");
    GameObject* root = level.get();
    auto* ground = Shape(root, "Ground", ShapeKind::Box, {2, -0.5f, 0}, {16, 1, 4}, stone);
    (void)ground;
    Shape(root, "WallLeft", ShapeKind::Box, {-3.5f, 3.5f, 0}, {1, 7, 4}, stoneDark);
    Shape(root, "Ceiling", ShapeKind::Box, {1.5f, 7.5f, 0}, {11, 1, 4}, stoneDark);
    // Its top is at 2.5 + 0.25 = 2.75, the height that the spikes' bases and the enemy's feet are
    // set to; moving the ledge means moving those as well.
    Shape(root, "Ledge", ShapeKind::Box, {4.5f, 2.5f, 0}, {3, 0.5f, 3}, stone);
    Shape(root, "Ramp", ShapeKind::Wedge, {-2.5f, 0.5f, 0}, {1, 1, 2}, stone, Vec3(0, 0, 0));
    Shape(root, "Crate", ShapeKind::Box, {1.4f, 0.4f, 0.2f}, {0.8f, 0.8f, 0.8f}, wood, Vec3(0, 12, 0));
    // Rests on the first crate: 1.1 - 0.3 = 0.8, which is that crate's top.
    Shape(root, "Crate2", ShapeKind::Box, {1.5f, 1.1f, 0.2f}, {0.6f, 0.6f, 0.6f}, wood, Vec3(0, -20, 0));
    GameObject* barrel = Shape(root, "Barrel", ShapeKind::Cylinder, {-1.6f, 0.5f, 0.3f}, {0.7f, 1.0f, 0.7f}, red);
    // Slightly wider than the barrel, 0.73 against 0.7, so the two surfaces do not coincide and
    // flicker.
    Shape(barrel, "Band", ShapeKind::Cylinder, {0, 0.1f, 0}, {0.73f, 0.18f, 0.73f}, yellow);
    // The 90 degrees about x turn the flat side to the camera; hub and rim inherit the turn as
    // children.
    GameObject* saw = Shape(root, "Saw", ShapeKind::Cylinder, {4.5f, 5.0f, 0}, {1.4f, 0.08f, 1.4f}, steel, Vec3(90, 0, 0));
    Shape(saw, "Hub", ShapeKind::Cylinder, {0, 0, 0}, {0.35f, 0.14f, 0.35f}, red);
    Shape(saw, "Rim", ShapeKind::Torus, {0, 0, 0}, {1.5f, 0.1f, 1.5f}, steel);
    for (int i = 0; i < 4; ++i)
        Shape(root, "Spike" + std::to_string(i), ShapeKind::Cone, {3.5f + 0.6f * static_cast<float>(i), 3.05f, 0}, {0.35f, 0.6f, 0.35f}, dark);
    Shape(root, "Glass", ShapeKind::Box, {2.6f, 1.5f, -0.3f}, {0.12f, 3.0f, 2.0f}, glass);
    GameObject* key = Shape(root, "Key", ShapeKind::Torus, {5.5f, 4.0f, 0}, {0.5f, 0.12f, 0.5f}, gold, Vec3(90, 0, 0));
    (void)key;
    // Backdrop far behind the level at z = 30: x is -6, 1 and 8, and the middle box is raised by
    // 2.
    for (int i = 0; i < 3; ++i)
        Shape(root, "Far" + std::to_string(i), ShapeKind::Box, {-6.0f + 7.0f * static_cast<float>(i), 4.0f + 2.0f * static_cast<float>(i % 2), 30},
              {5, 12, 1}, far);
    scene.Instantiate(std::move(level));

    auto heroTree = BuildShapeFigure(hero, "Hero");
    heroTree->transform().SetPosition({0, 0, 0});
    // Has to run before the move below, which leaves heroTree empty. Only the hero is set here;
    // the enemy keeps the component's default.
    for (auto& c : heroTree->components())
        if (auto* b = dynamic_cast<BodyRenderer*>(c.get())) b->castShadows = true;
    GameObject* heroObj = scene.Instantiate(std::move(heroTree));
    // A root object of its own, placed beside the hero in world coordinates, so it would not
    // follow if the hero moved.
    auto sword = std::make_unique<GameObject>("Sword");
    sword->transform().SetPosition({-0.35f, 1.55f, -0.05f});
    sword->transform().SetEulerAngles({0, 0, 20});
    Shape(sword.get(), "Blade", ShapeKind::Box, {0, 1.2f, 0}, {0.12f, 2.2f, 0.04f}, steel);
    Shape(sword.get(), "Guard", ShapeKind::Box, {0, 0.1f, 0}, {0.45f, 0.08f, 0.1f}, gold);
    Shape(sword.get(), "Hilt", ShapeKind::Cylinder, {0, -0.1f, 0}, {0.07f, 0.35f, 0.07f}, red);
    scene.Instantiate(std::move(sword));

    auto foe = BuildShapeFigure(enemy, "Enemy");
    foe->transform().SetPosition({4.3f, 2.75f, 0});
    scene.Instantiate(std::move(foe));

    auto sparks = std::make_unique<GameObject>("Sparks");
    // At the saw's lower edge: centre 5.0 minus radius 0.7 gives 4.3, a little nearer the camera.
    sparks->transform().SetPosition({4.5f, 4.3f, -0.2f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startColor = Color{1.0f, 0.85f, 0.3f, 1.0f};
    ps->startSpeed = 2.5f;
    ps->startSize = 0.12f;
    ps->gravityModifier = 0.6f;
    ps->emission.rateOverTime = 40.0f;
    ps->colorOverLifetime.enabled = true;
    ps->playOnAwake = true;
    scene.Instantiate(std::move(sparks));

    GameObject* cam = AddCamera(scene, {-3, 2.5f, -10}, {0, 1, 0}, Vec3(0.45f, 0.68f, 0.95f), Vec3(0.99f, 0.91f, 0.80f));
    auto* vc = cam->AddComponent<VirtualCamera>();
    // Looked up by the name BuildShapeFigure gives that part, so the two must stay in step. The
    // hero has to be in the scene before this point, as heroObj comes from its Instantiate.
    vc->follow = heroObj->FindChild("Hips");
    AddSun(scene);
}

// A fixed load: 100 boxes with the ground, plus 13 figures of 11 parts each, 243 shapes in all.
void BuildCrowdScene(Scene& scene, DemoMaterials& m) {
    const Material* stone = m.Make(Vec4(0.86f, 0.82f, 0.76f, 1));
    const Material* wood = m.Make(Vec4(0.72f, 0.47f, 0.25f, 1));
    const Material* body = m.Make(Vec4(0.9f, 0.2f, 0.2f, 1));
    auto level = std::make_unique<GameObject>("Crowd");
    Shape(level.get(), "Ground", ShapeKind::Box, {0, -0.5f, 0}, {40, 1, 6}, stone);
    // Stacks three rows of 33: i % 33 is the column and i / 33 the row. Box 98 is column 32, row
    // 2, at x = 9.2, y = 1.25. Columns leave a gap of 0.1, while rows touch.
    for (int i = 0; i < 99; ++i)
        Shape(level.get(), "Box" + std::to_string(i), ShapeKind::Box,
              {-10.0f + 0.6f * static_cast<float>(i % 33), 0.25f + 0.5f * static_cast<float>(i / 33), 1.0f}, {0.5f, 0.5f, 0.5f}, wood);
    scene.Instantiate(std::move(level));
    // One unit apart from x = -6 to 6, in front of the boxes, all sharing one material.
    for (int i = 0; i < 13; ++i) {
        auto h = BuildShapeFigure(body, "Figure" + std::to_string(i));
        h->transform().SetPosition({-6.0f + static_cast<float>(i), 0, 0});
        scene.Instantiate(std::move(h));
    }
    AddCamera(scene, {0, 3, -16}, {0, 1.5f, 0}, Vec3(0.45f, 0.68f, 0.95f), Vec3(0.99f, 0.91f, 0.80f));
    AddSun(scene);
}

}  // namespace hb::app
