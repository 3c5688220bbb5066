/*
 * Checks what the render system gathers from a scene, without a GPU: objects become draw instances
 * grouped by mesh kind, with separate lists for opaque, transparent and shadow instances, and a
 * null renderer counts the draw calls. Some tests build a frame directly and inspect its lists,
 * while the crowd test runs a whole scene frame. The last two go one step back and load materials
 * and templates from JSON files, checking the resulting components or the errors reported.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "labs/DemoScenes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Scene.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/Fixtures.h"

using namespace hb;

namespace {
std::string FormatErrors(const LoadErrors& errors) {
    std::string all;
    for (const LoadError& e : errors) all += e.Message() + "\n";
    return all;
}
std::size_t Count(const std::vector<DrawInstance>& l) { return l.size(); }
// The lists are indexed by the numeric value of the mesh kind, so the enum's values must stay
// valid indices into them.
const std::vector<DrawInstance>& Opaque(const RenderFrame& f, MeshKind k) { return f.opaque[static_cast<int>(k)]; }
}  // namespace

TEST(RenderFrame, ACrowdOf13FiguresAnd100BoxesIsAFewInstancedCalls) {
    Scene scene;
    labs::DemoMaterials m;
    labs::BuildCrowdScene(scene, m);
    NullRenderer null;
    RenderSystem render(null);
    scene.AddSystem(&render);
    scene.Frame(1.0 / 60.0);
    const RenderFrame& f = render.lastFrame();
    // 11 limbs a figure: 3 boxes or spheres, 8 capsules (one cylinder and two spheres each).
    EXPECT_EQ(Count(Opaque(f, MeshKind::Box)), 100u + 13u * 2u);
    EXPECT_EQ(Count(Opaque(f, MeshKind::Cylinder)), 13u * 8u);
    // Each figure has one sphere limb and two end spheres for each of its 8 capsules, 17 in all,
    // so 13 figures give 221.
    EXPECT_EQ(Count(Opaque(f, MeshKind::Sphere)), 13u * (1u + 16u));
    EXPECT_EQ(f.shadows.size(), 13u);  // one blob a figure, on the ground
    EXPECT_LE(null.stats().drawCalls, 30);
    // The call count follows the number of non-empty lists, not of objects: 126 boxes, 104
    // cylinders and 221 spheres cost three calls, with one each for sky and shadows.
    EXPECT_EQ(null.stats().drawCalls, 5);  // sky, boxes, spheres, cylinders, shadows
}

TEST(RenderFrame, BodyMaterialSwapRecoloursEveryLimbAndDisablingHidesThem) {
    Scene scene;
    Material alive, grey;
    alive.color = Color{1, 0, 0, 1};
    grey.color = Color{0.5f, 0.5f, 0.5f, 1};
    GameObject* body = scene.Instantiate(labs::BuildShapeFigure(&alive));
    NullRenderer null;
    RenderSystem render(null);
    RenderFrame f;
    render.BuildFrame(f, {100, 200});
    // The total includes shadow blobs, so they are subtracted to leave the limbs: 3 single shapes
    // plus 8 capsules of 3 parts, 27 instances.
    ASSERT_EQ(f.InstanceCount() - f.shadows.size(), 3u + 8u * 3u);
    EXPECT_EQ(Opaque(f, MeshKind::Cylinder)[0].color, Vec4(1, 0, 0, 1));

    body->GetComponent<BodyRenderer>()->SetMaterial(&grey);
    // The same frame object is filled again, so each build has to replace the earlier instances
    // rather than add to them.
    render.BuildFrame(f, {100, 200});
    for (const auto& list : f.opaque)
        for (const DrawInstance& d : list) EXPECT_EQ(d.color, Vec4(0.5f, 0.5f, 0.5f, 1));

    body->GetComponent<BodyRenderer>()->SetEnabled(false);
    render.BuildFrame(f, {100, 200});
    // Shadows are not subtracted this time: a disabled body must lose its blob as well as its
    // limbs.
    EXPECT_EQ(f.InstanceCount(), 0u);
}

TEST(RenderFrame, OwnMaterialCopyCarriesFillAmountAndTransparencySortsFarToNear) {
    Scene scene;
    Material glass;
    // The alpha of 0.4 is what sends these boxes to the transparent list, where drawing order
    // matters.
    glass.color = Color{0.6f, 0.9f, 1.0f, 0.4f};
    glass.SetFloat("_FillAmount", 1.0f);
    auto place = [&](const char* name, Vec3 at) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->sharedMaterial = &glass;
        return r;
    };
    // The near box is created first, so a list left in creation order would fail the far-to-near
    // check below.
    MeshRenderer* near = place("near", {0, 0, -2});
    place("far", {0, 0, 5});
    // Asking for material() gives this renderer its own copy, so the new fill reaches one box
    // while the other still draws with the shared 1.0.
    near->material()->SetFloat(Material::FillAmountId, 0.25f);
    EXPECT_EQ(glass.GetFloat(Material::FillAmountId), 1.0f);  // the shared asset is untouched

    NullRenderer null;
    RenderSystem render(null);
    RenderFrame f;
    render.BuildFrame(f, {100, 200});
    const auto& boxes = f.transparent[static_cast<int>(MeshKind::Box)];
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].emissionFill.w, 1.0f);   // far first
    EXPECT_EQ(boxes[1].emissionFill.w, 0.25f);  // then the near one with its own fill
    near->SetEnabled(false);
    render.BuildFrame(f, {100, 200});
    EXPECT_EQ(f.transparent[static_cast<int>(MeshKind::Box)].size(), 1u);
}

TEST(RenderData, MaterialsLoadFromDataAndRenderersReferToThem) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "materials");
    std::filesystem::create_directories(dir.path() / "templates");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the database loads the folder.
    std::ofstream(dir.path() / "materials/gauge.json")
        << R"({"type": "Material", "color": "#ff000080", "emission": [0.1, 0.2, 0.3],
              "floats": [{"name": "_FillAmount", "value": 0.75}]})";
    std::ofstream(dir.path() / "templates/crate.json")
        << R"({"name": "Crate", "components": [{"type": "MeshRenderer", "fields":
              {"shape": "wedge", "size": [1, 2, 3], "material": "@materials/gauge", "castShadows": true}}]})";
    AssetDatabase db;
    ASSERT_TRUE(db.Load(dir.path())) << (db.errors().empty() ? "" : FormatErrors(db.errors()));
    const Material* m = db.Find<Material>("materials/gauge");
    ASSERT_NE(m, nullptr);
    // The last two hex digits of the colour are alpha: 80 is 128 of 255, about half, hence
    // transparent.
    EXPECT_TRUE(m->isTransparent());
    EXPECT_FLOAT_EQ(m->GetFloat(Material::FillAmountId), 0.75f);
    EXPECT_FLOAT_EQ(m->emission.b, 0.3f);

    Scene scene;
    GameObject* crate = Instantiate(*db.Find<Template>("templates/crate"));
    auto* r = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->shape, ShapeKind::Wedge);
    EXPECT_EQ(r->size, Vec3(1, 2, 3));
    // Pointers are compared, not values: the renderer refers to the database's own material, so
    // the database must outlive the scene, as the order of declaration here ensures.
    EXPECT_EQ(r->sharedMaterial, m);
}

TEST(RenderData, ABadShapeOrMaterialFieldIsALoadError) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "materials");
    std::ofstream(dir.path() / "materials/bad.json") << R"({"type": "Material", "color": "#12", "shiny": true})";
    std::ofstream(dir.path() / "thing.json")
        << R"({"name": "T", "components": [{"type": "MeshRenderer", "fields": {"shape": "blob"}}]})";
    AssetDatabase db;
    EXPECT_FALSE(db.Load(dir.path()));
    std::string all;
    // Problems from both files are expected after one load, so loading must carry on past the
    // first error and collect the rest.
    all = FormatErrors(db.errors());
    EXPECT_NE(all.find("materials/bad"), std::string::npos) << all;
    EXPECT_NE(all.find("shiny"), std::string::npos) << all;
    EXPECT_NE(all.find("blob"), std::string::npos) << all;
}
