/*
 * Sets a prop's prepared pieces loose in two passes, first the bodies and then the collision
 * shapes.
 */
#include "game/shared/Pieces.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hb::game {

void ReleasePieces(const std::vector<Ref<Rigidbody>>& bodies, const std::vector<Ref<Collider>>& shapes,
                   GameObject* under, bool show) {
    for (const Ref<Rigidbody>& piece : bodies) {
        Rigidbody* body = piece.Get();
        if (!body) continue;
        body->isKinematic = false;
        if (show) body->gameObject().SetActive(true);
        if (under) body->gameObject().SetParent(under, true);
    }
    // Walked separately from the bodies: the lists need not match in length or order, and unset
    // entries are skipped.
    for (const Ref<Collider>& shape : shapes)
        if (Collider* c = shape.Get()) c->SetEnabled(true);
}

}  // namespace hb::game
