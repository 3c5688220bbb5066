/*
 * Converts shape kinds to their data words and back, with ShapeName as the single table that
 * ParseShape searches.
 */
#include "engine/render/Shape.h"

#include "engine/assets/EnumNames.h"

namespace hb {

HB_ENUM(ShapeKind, "box", "sphere", "capsule", "cylinder", "cone", "torus", "wedge");

namespace {
// ParseShape finds only what is listed here, so a new shape must be added to this array as well as
// to ShapeName.
constexpr ShapeKind kAll[] = {ShapeKind::Box,      ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder,
                              ShapeKind::Cone,     ShapeKind::Torus,  ShapeKind::Wedge};
}

const char* ShapeName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Box: return "box";
    case ShapeKind::Sphere: return "sphere";
    case ShapeKind::Capsule: return "capsule";
    case ShapeKind::Cylinder: return "cylinder";
    case ShapeKind::Cone: return "cone";
    case ShapeKind::Torus: return "torus";
    case ShapeKind::Wedge: return "wedge";
    }
    return "?";
}

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<ShapeKind> ParseShape(std::string_view name) {
    for (ShapeKind k : kAll)
        if (name == ShapeName(k)) return k;
    return std::nullopt;
}

}  // namespace hb
