#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class Collider;
class MeshRenderer;
class VirtualCamera;
}  // namespace hb

namespace hb::game {

// Keeps the hero in sight: whatever stands between the camera and his body (a wall, a ledge, the
// ground's face when he falls into a pit, bricks tumbling onto him) fades to a ghost of itself while
// it is in the way, and comes back when it is not.
class CameraOcclusion : public Component {
public:
    const char* TypeName() const override { return "CameraOcclusion"; }

    Ref<VirtualCamera> camera;  // its follow is the body watched
    float fadeTo = 0.22f;       // how opaque an occluder is drawn
    float fadeSeconds = 0.12f;  // real seconds to fade out or back
    bool enabledFade = true;    // off: measure only (what the view would hide)

    // Layers that hide the hero: the level's solids and the loose props on layer 0.
    static constexpr uint32_t Solids = (1u << 0) | (1u << 7) | (1u << 14) | (1u << 15) | (1u << 16);
    static constexpr uint32_t StaticSolids = (1u << 7) | (1u << 14) | (1u << 15) | (1u << 16);

    // Colliders on `mask` that cut the segment from `eye` to `target` (also one the eye sits
    // inside), bodies of characters left out.
    static void Between(const Vec3& eye, const Vec3& target, uint32_t mask, std::vector<Collider*>& out);
    // True when something on `mask` hides `target` from `eye` and is drawn more than half opaque.
    static bool Hidden(const Vec3& eye, const Vec3& target, uint32_t mask);

    void LateUpdate() override;

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        bool wanted = false;
    };
    std::vector<Faded> faded_;
    std::vector<Collider*> hits_;           // kept for their room: a steady frame allocates nothing
    std::vector<MeshRenderer*> renderers_;
};

}  // namespace hb::game
