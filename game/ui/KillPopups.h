#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class RectTransform;
class Text;
}  // namespace hb

namespace hb::game {

// The reward of a kill made visible: a drop of liquid bursts out of the body with the share of the
// gauge it is worth ("+35%") and flies into the gauge. A small pool; the oldest drop gives way.
class KillPopups : public Component {
public:
    const char* TypeName() const override { return "KillPopups"; }

    static inline KillPopups* Instance = nullptr;

    std::vector<Ref<RectTransform>> pops;  // each a drop image with an "Amount" text child
    Ref<GameObject> gauge;                 // where the drops fly to; null: the top-left corner
    float burstSeconds = 0.35f;            // real seconds swelling where the enemy died
    float flySeconds = 0.5f;               // then into the gauge
    float size = 110.0f;                   // of a drop at its largest, reference pixels

    static void Spawn(const Vec3& world, float liquid);
    int live() const;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Pop {
        Vec2 from{0.0f};
        double start = -1.0;
    };
    void Place(RectTransform& rect, Vec2 screen, float side) const;
    Vec2 GaugeOnScreen() const;
    std::vector<Pop> state_;
    std::size_t next_ = 0;
};

}  // namespace hb::game
