/*
 * Shatters a pane and throttles its sounds. Breaking disables the pane's collider, releases the
 * shards, swaps the visible meshes and plays a shattering clip. The shards send their own hits
 * through the same Sound method, so both share one timer.
 */
#include "game/level_objects/GlassWall.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/level_objects/Hitter.h"
#include "game/level_objects/LevelObjectSound.h"
#include "game/shared/Pieces.h"

namespace hb::game {

HB_COMPONENT(GlassWall, "GlassWall", [](auto& f) {
    f.Field("glassSoundDelay", &GlassWall::glassSoundDelay);
    f.Field("collider", &GlassWall::collider);
    f.Field("rbs", &GlassWall::rbs);
    f.Field("meshes", &GlassWall::meshes);
    f.Field("colliders", &GlassWall::colliders);
    f.Field("audioClips", &GlassWall::audioClips);
    f.Field("audioSource", &GlassWall::audioSource);
    f.Field("timer", &GlassWall::timer);
});

void GlassWall::OnContact(const Contact& contact) {
    if (IsHitter(contact)) BreakGlass();
}

void GlassWall::BreakGlass() {
    if (Collider* c = collider.Get()) c->SetEnabled(false);
    ReleasePieces(rbs, colliders);
    // Relies on the intact pane being last: with five meshes, 0 to 3 are shown and 4 is hidden.
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (MeshRenderer* r = meshes[i].Get()) r->SetEnabled(i + 1 < meshes.size());
    Sound(Random::Range(0, 2));
}

void GlassWall::Sound(int clipInt) {
    const float now = PropTime();
    // A shard struck less than the delay after the pane breaks stays silent, which keeps the
    // shattering clip from being doubled.
    if (now - timer < glassSoundDelay) return;
    PlayClip(audioSource, audioClips, clipInt);
    timer = now;
}

}  // namespace hb::game
