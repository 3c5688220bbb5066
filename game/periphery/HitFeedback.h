#pragma once
#include <cstddef>

#include "engine/core/MathTypes.h"

namespace hb::game {

class BaseEnemy;

// What the player feels of a blow, beside what the blow does: the camera's kick, the brief pause
// of a head shot, blood left on the surfaces, the kill's drop of liquid flying to the gauge, and a
// body that drops at once when it dies. Nothing here changes a rule of play.
class HitFeedback {
public:
    static constexpr float HitShake = 0.3f;
    static constexpr float KillShake = 0.45f;
    static constexpr float HeadShotShake = 0.6f;
    static constexpr float HeadShotPause = 0.07f;  // real seconds
    static constexpr float BlastShake = 1.0f;      // at the barrel; less farther from the hero
    static constexpr int CutDrops = 5;

    // A weapon hit that counted, at the limb it cut.
    static void CountedHit(const Vec3& at, bool headShot);
    // An enemy's death; its first one only shows the pop-up and drops the body.
    static void Killed(BaseEnemy& enemy);
    static void Blast(const Vec3& at);
    // Enemies of live levels whose kill was shown.
    static std::size_t KillsRemembered();
};

}  // namespace hb::game
