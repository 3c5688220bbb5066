/*
 * Converts between world and screen points for one camera. Going out, a point passes through the
 * view and projection matrices; coming back, ScreenToWorldPoint rebuilds it from the transform's
 * axes without inverting them, so both ways must agree on aspect, field of view and
 * orthographicSize. Enabled cameras sit in RenderRegistry's list, from which main() takes the
 * front.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace hb {

HB_COMPONENT(Camera, "Camera", [](auto& f) {
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("orthographicSize", &Camera::orthographicSize, AtLeast(0.0f));
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("skyTopColor", &Camera::skyTopColor);
    f.Field("skyBottomColor", &Camera::skyBottomColor);
});

Camera* Camera::main() { return RenderRegistry::cameras.empty() ? nullptr : RenderRegistry::cameras.front(); }

void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::cameras, this); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::cameras, this); }

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix(Vec2 screen) const {
    // A screen without height counts as square, which avoids dividing by zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    if (orthographicSize > 0.0f) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return WorldToScreenPoint(world, Screen::size()); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorldPoint(screen, Screen::size()); }

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // Orthographic rays are parallel: the pixel moves only the origin, which lies at depth 0, in
    // the plane through the camera.
    if (orthographicSize > 0.0f) return {ScreenToWorldPoint(Vec3(screen, 0.0f)), transform().forward()};
    const Vec3 origin = transform().position();
    // Depth 1 is arbitrary, as normalising removes it; depth 0 would give the eye itself and no
    // direction.
    const Vec3 far = ScreenToWorldPoint(Vec3(screen, 1.0f));
    return {origin, glm::normalize(far - origin)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Transform& t = transform();
    const Vec3 rel = world - t.position();
    const float depth = glm::dot(rel, t.forward());
    const Vec4 clip = ProjectionMatrix(screen) * ViewMatrix() * Vec4(world, 1.0f);
    // In perspective w equals the depth, so a point level with the eye has no projection; in
    // orthographic w is 1.
    if (std::abs(clip.w) < 1e-7f) return {0.0f, 0.0f, depth};
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, depth};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, Vec2 size) const {
    const Transform& t = transform();
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    const float nx = size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    const float ny = size.y > 0.0f ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
    const float d = screen.z;
    // Half the view's height at that distance.
    const float half = orthographicSize > 0.0f ? orthographicSize : d * std::tan(glm::radians(fieldOfView) * 0.5f);
    // At 60 degrees and d = 10, half is 5.77, so the top edge of the screen (ny = 1) lies 5.77
    // above the view axis.
    return t.position() + t.right() * (nx * half * aspect) + t.up() * (ny * half) + t.forward() * d;
}

}  // namespace hb
