/*
 * Applies a look to a level in two steps. OnCreate changes what belongs to the level, its scenery
 * and materials; OnEnable changes what is shared by the scene: camera sky, lights and music.
 * Nothing here puts the shared part back on disable.
 */
#include "game/core/LevelLook.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/core/MusicPlayer.h"
#include "game/shared/Look.h"

namespace hb::game {

HB_COMPONENT(LevelLook, "LevelLook", [](auto& f) { f.Field("look", &LevelLook::look); });

void LevelLook::OnLoaded(FieldReader& reader) {
    FieldReader::Scope field(reader, "look");
    // A field that has already failed to load is not reported a second time.
    if (!look && !reader.HasErrorHere()) reader.Error("a level's LevelLook must name its look (\"@looks/...\")");
}

void LevelLook::OnCreate() {
    if (!look) return;
    // The scenery goes in first so that its renderers are among those repainted below.
    if (look->scenery) Instantiate(*look->scenery, &gameObject());
    // Pieces still hidden (glass shards, planks, block pieces) are repainted too: they show later.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (r->sharedMaterial) {
            const Material* painted = look->Paint(r->sharedMaterial);
            // An unchanged pointer means the look has no replacement, so the renderer keeps its
            // shared material.
            if (painted != r->sharedMaterial) r->SetMaterial(painted);
        }
}

void LevelLook::OnEnable() {
    if (!look) return;
    if (Camera* camera = Camera::main()) {
        camera->skyTopColor = look->skyTopColor;
        camera->skyBottomColor = look->skyBottomColor;
    }
    for (DirectionalLight* sun : RenderRegistry::lights) sun->color = look->sunColor;
    if (MusicPlayer::Instance) MusicPlayer::Instance->SetTrack(look->music);
}

}  // namespace hb::game
