/*
 * Draws the last frame of the ragdoll lab into an image file. RunRagdollLabShot hands a view to
 * RunRagdollLab; its Attach opens the platform and hangs meshes, scenery, a camera and a sun on
 * the lab's objects, and its Finish renders the scene once and saves the picture. Finish draws
 * with the renderer of the platform that Attach opened, so the order matters.
 */
#include "app/RagdollLabShot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/RagdollLab.h"
#include "app/Windowed.h"
#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace hb::app {

namespace {

// The new renderer is returned so that a caller can adjust it further, as Dress does to make the
// blade cast shadows.
MeshRenderer* AddShape(GameObject& o, ShapeKind shape, Vec3 size, Vec3 center, const char* material) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->center = center;
    r->sharedMaterial = AssetLookup::Find<Material>(material);
    return r;
}

class LabShot final : public RagdollLabView {
public:
    explicit LabShot(const Options& options) : options_(options) {}

    bool Attach(Scene& scene) override {
        std::string error;
        // Nothing is added to the scene unless the platform opens.
        if (!platform_.Open(PlatformOptions(options_, true), error)) {
            std::fprintf(stderr, "hangblade: %s\n", error.c_str());
            return false;
        }
        // The drawable's size can be asked for only once the platform is open.
        Screen::SetSize(platform_.drawableSize());
        Dress(scene);
        return true;
    }

    int Finish(Scene&) override {
        // Read again just before drawing, so the picture uses the drawable's size at the end of
        // the run, whatever was set since Attach.
        Screen::SetSize(platform_.drawableSize());
        RenderSystem render(platform_.renderer());
        // The render has to come before SaveScreenshot, which takes the picture from the same
        // renderer. A failed save makes the run's exit code 1.
        render.Render();
        std::string error;
        if (!SaveScreenshot(platform_.renderer(), options_.screenshot, error)) {
            std::fprintf(stderr, "hangblade: screenshot: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

private:
    // The lab builds bodies only; these are what it looks like.
    static void Dress(Scene& scene) {
        if (GameObject* ground = scene.Find("Ground")) {
            // Wider and deeper than its collider, so the camera sees ground to the bottom of the view.
            AddShape(*ground, ShapeKind::Box, {60, 1, 30}, {0, 0, 3}, "materials/stone");
        }
        // The scenery is optional: a data set without this template gives a picture without a
        // background.
        if (const Template* scenery = AssetLookup::Find<Template>("templates/scenery/yard")) Instantiate(*scenery);
        if (GameObject* sword = scene.Find("Sword")) {
            // The lab's sword is its 0.9 m collider with a hilt.
            AddShape(*scene.CreateObject("Blade", sword), ShapeKind::Box, {0.06f, 0.9f, 0.03f}, {0, 0.5f, 0}, "materials/steel")
                ->castShadows = true;
            // The guard's box, 0.05 high around y 0.07, reaches from 0.045 to 0.095 and so covers
            // the blade's lower end at 0.5 - 0.45 = 0.05.
            AddShape(*scene.CreateObject("Guard", sword), ShapeKind::Box, {0.24f, 0.05f, 0.06f}, {0, 0.07f, 0}, "materials/gold");
            AddShape(*scene.CreateObject("Grip", sword), ShapeKind::Cylinder, {0.05f, 0.16f, 0.05f}, {0, -0.02f, 0},
                     "materials/hero_accent");
        }
        GameObject* cameraObject = scene.CreateObject("Lab Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        auto* follow = cameraObject->AddComponent<VirtualCamera>();
        follow->follow = Ref<GameObject>(scene.Find("Hero/Ragdoll/Hips"));
        follow->followOffset = {-3.0f, 1.5f, -10.0f};
        GameObject* sun = scene.CreateObject("Sun");
        sun->transform().SetRotation(EulerDegrees(37.5f, 26.6f, 0.0f));
        sun->AddComponent<DirectionalLight>();
    }

    Options options_;
    SdlPlatform platform_;
};

}  // namespace

// The video driver must be chosen before Attach opens the platform. The 0 given to setenv keeps an
// SDL_VIDEODRIVER that is already set.
int RunRagdollLabShot(const Options& options) {
    // Off screen needs no display: SDL's offscreen driver gives a GL context on Mesa.
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    LabShot shot(options);
    return RunRagdollLab(options, &shot);
}

}  // namespace hb::app
