#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class MeshRenderer;
}  // namespace hb

namespace hb::game {

// Blood that stays: every cut throws a few drops that leave flat stains on the floors, walls and
// ceilings around it for the rest of the level. A fixed pool; when it is used up the oldest stain
// moves to the newest place. A new level or a try again wipes them.
class BloodStains : public Component {
public:
    const char* TypeName() const override { return "BloodStains"; }

    static inline BloodStains* Instance = nullptr;

    std::vector<Ref<MeshRenderer>> stains;  // flat discs, hidden until used
    float reach = 3.5f;                     // metres a drop flies at most
    float minSize = 0.25f, maxSize = 0.6f;  // stain diameters, metres

    // Throws `drops` drops from `at` (a cut limb); each that reaches a surface leaves a stain.
    static void Splash(const Vec3& at, int drops);
    int used() const;
    void Clear();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Place(const Vec3& point, const Vec3& normal, float size);
    std::size_t next_ = 0;
    uint32_t noise_ = 0x2545f491u;  // its own sequence: stains must not move the game's random draws
    float Next();
};

}  // namespace hb::game
