#pragma once
#include <optional>
#include <string_view>

namespace hb {

// The primitive shapes the renderer draws. Sizes are full extents in metres: a box's edges; a
// sphere's, cylinder's and cone's diameter in x and z and height in y; a capsule's diameter (x)
// and total height (y) along local y; a torus's outer diameter (x, z) and height (y) around local
// y; a wedge is a box whose top slopes down from -x to +x.
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Cone, Torus, Wedge };

const char* ShapeName(ShapeKind kind);
std::optional<ShapeKind> ParseShape(std::string_view name);

}  // namespace hb
