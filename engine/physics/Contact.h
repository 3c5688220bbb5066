#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

namespace hb {

class Collider;
class Rigidbody;

// What a component learns when one of its colliders starts touching another. Valid for the call.
struct Contact {
    Collider* thisCollider = nullptr;   // ours
    Collider* otherCollider = nullptr;  // theirs
    Rigidbody* otherBody = nullptr;     // null when the other collider is static
    GameObject* otherObject = nullptr;  // the other body's object, or the other collider's when static
    Vec3 point{0.0f};                   // world contact point
    Vec3 normal{0.0f};                  // world, pointing from the other side towards ours
    Vec3 relativeVelocity{0.0f};        // other side's velocity minus ours, before the step

    // The component on the other side: asked of the other body's object first, then of the
    // other collider's own object.
    template <class T>
    T* OtherCarries() const {
        if (otherObject)
            if (T* t = otherObject->GetComponent<T>()) return t;
        return otherColliderObject() ? otherColliderObject()->GetComponent<T>() : nullptr;
    }
    GameObject* otherColliderObject() const;
};

}  // namespace hb
