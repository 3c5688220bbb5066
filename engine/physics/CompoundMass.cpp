// Mass properties of a body made of several shapes: we compute them, Bullet's compound shape
// would spread the mass by its bounding boxes.
#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace hb::physics_detail {

MassProperties CompoundMassProperties(std::span<const MassPart> parts, const btVector3* centre) {
    float total = 0.0f;
    for (const MassPart& p : parts) total += p.volume;
    btVector3 com(0, 0, 0);
    if (centre) {
        com = *centre;
    } else if (total > 0.0f) {
        for (const MassPart& p : parts) com += p.pose.getOrigin() * (p.volume / total);
    }
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
        const float m = total > 0.0f ? p.volume / total : 1.0f / static_cast<float>(parts.size());
        const btMatrix3x3 R = p.pose.getBasis();
        const btMatrix3x3 t = R * p.unitInertia * R.transpose();
        const btVector3 d = p.pose.getOrigin() - com;
        const float dd = d.dot(d);
        // Each part about its own centre, moved to the common centre (parallel axes).
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) tensor[r][c] += m * (t[r][c] + (r == c ? dd : 0.0f) - d[r] * d[c]);
    }
    if (parts.empty()) tensor.setValue(0.1f, 0, 0, 0, 0.1f, 0, 0, 0, 0.1f);
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    tensor.diagonalize(axes, 1e-6f, 32);
    return {btTransform(axes, com),
            {std::max(tensor[0][0], 1e-6f), std::max(tensor[1][1], 1e-6f), std::max(tensor[2][2], 1e-6f)}};
}

}  // namespace hb::physics_detail
