#pragma once
#include <string>

namespace hb::game {
class SwordController;
}

namespace hb::app {

// The worst moment of one figure over a level: how much, when (game seconds into the level) and
// which part of the body.
struct Worst {
    float value = 0.0f;
    double at = 0.0;
    std::string part;
    void Take(float v, double t, const std::string& p) {
        if (v <= value) return;
        value = v;
        at = t;
        part = p;
    }
};

// How whole the hero's body is: the hand off the hilt, a limb inside the rooms' fixed geometry,
// a joint of the body pulled open. Sampled once a physics step.
struct HeroBodyFigures {
    Worst grip;   // hand to hilt
    Worst limb;   // deepest any limb sat in static geometry
    Worst joint;  // widest open joint between two limbs

    // The weapon's hero as he is after the last step, at game time `t` into the level.
    void Sample(const game::SwordController& sword, double t);
};

// The grip joint's two anchors apart (m); 0 without a grip.
float GripGap(const game::SwordController& sword);

}  // namespace hb::app
