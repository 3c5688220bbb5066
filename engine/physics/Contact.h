#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

class Collider;
class Rigidbody;

// What a component learns when one of its colliders starts touching another. Every begin found in
// a step reaches both sides, even when a handler that ran first destroyed the other side: its
// handles then read null (and OtherCarries finds nothing), the point and normal stay as found.
struct Contact {
    Collider* thisCollider = nullptr;   // ours, valid for the call
    Ref<Collider> otherCollider;        // theirs
    Ref<Rigidbody> otherBody;           // null when the other collider is static
    Ref<GameObject> otherObject;        // the other body's object, or the other collider's when static
    Vec3 point{0.0f};                   // world contact point
    Vec3 normal{0.0f};                  // world, pointing from the other side towards ours
    Vec3 relativeVelocity{0.0f};        // other side's velocity minus ours, before the step

    // The component on the other side: asked of the other body's object first, then of the
    // other collider's own object.
    template <class T>
    T* OtherCarries() const {
        if (GameObject* o = otherObject.Get())
            if (T* t = o->GetComponent<T>()) return t;
        GameObject* own = otherColliderObject();
        return own ? own->GetComponent<T>() : nullptr;
    }
    GameObject* otherColliderObject() const;
};

}  // namespace hb
