/*
 * Stores only the local pose and walks up the parents on each world query, so no world value is
 * cached and a parent's move shows at once. World setters convert into the parent's space and go
 * through the local setters, which stamp each write from one shared counter.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace hb {
namespace {
uint64_t stampCounter = 1;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// The counter starts at 1 and is raised before use, so the first write gets stamp 2 and an
// unwritten transform, at 0, counts as older.
void Transform::Touch() { changeStamp_ = ++stampCounter; }
uint64_t Transform::CurrentStamp() { return stampCounter; }

uint64_t Transform::WorldChangeStamp() const {
    uint64_t s = changeStamp_;
    for (Transform* p = parent(); p; p = p->parent()) s = std::max(s, p->changeStamp_);
    return s;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& r) {
    // Normalizing keeps rounding drift from repeated quaternion products out of the stored
    // rotation.
    localRotation_ = glm::normalize(r);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores the rotations in between, so it is only approximate for a
// rotated child under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rot) {
    SetPosition(world);
    SetRotation(rot);
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (5,0,0), the
    // point (1,0,0) becomes (7,0,0).
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Transform* par = parent();
    Vec3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vec3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero can't be undone; its coordinate becomes 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

}  // namespace hb
