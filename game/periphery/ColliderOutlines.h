#pragma once
#include <vector>

#include "engine/core/MathTypes.h"

namespace hb {
class Scene;
}  // namespace hb

namespace hb::game {

// The live colliders of a scene as world-space line segments, for drawing over the game: boxes as
// their twelve edges, spheres as three great circles, capsules as their end circles and four sides.
class ColliderOutlines {
public:
    struct Segment {
        Vec3 a, b;
        bool trigger;
    };

    static std::vector<Segment> Collect(const Scene& scene);
};

}  // namespace hb::game
