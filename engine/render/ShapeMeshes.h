#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/RenderFrame.h"

namespace hb {

// Triangle lists (three positions a triangle, no index) of the unit meshes: each fits the box
// [-0.5, 0.5]^3 and touches all six of its faces. Normals are not stored: the shader shades each
// triangle flat from its screen-space slopes.
std::vector<Vec3> BuildUnitMesh(MeshKind kind);

}  // namespace hb
