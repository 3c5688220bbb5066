/*
 * Breaks a bust on contact with an object on the breaking layer: its fragments are released, then
 * the intact bust is hidden and loses its body and collider.
 */
#include "game/level_objects/Bust.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/shared/Pieces.h"

namespace hb::game {

HB_COMPONENT(Bust, "Bust", [](auto& f) {
    f.Field("rb", &Bust::rb);
    f.Field("collider", &Bust::collider);
    f.Field("renderer", &Bust::renderer);
    f.Field("rbs", &Bust::rbs);
    f.Field("colliders", &Bust::colliders);
    f.Field("renderers", &Bust::renderers);
});

void Bust::OnContact(const Contact& contact) {
    const GameObject* other = contact.otherObject.Get();
    if (other && other->layer == BreakingLayer) Break();
}

void Bust::Break() {
    ReleasePieces(rbs, colliders, nullptr, true);
    // Only the renderer is switched off and the object is kept, because the fragments are given no
    // new parent and still live inside it.
    if (MeshRenderer* r = renderer.Get()) r->SetEnabled(false);
    if (Rigidbody* body = rb.Get()) scene()->Destroy(body);
    if (Collider* c = collider.Get()) scene()->Destroy(c);
}

}  // namespace hb::game
