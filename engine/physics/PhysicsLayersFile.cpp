// data/physics.json is the layer table; the asset database hands its text to the parser.
#include "engine/assets/DataFileReaders.h"
#include "engine/physics/PhysicsLayers.h"

namespace hb {
namespace {
const DataFileReaders::Registration physicsLayersFile{"physics", &PhysicsLayers::LoadJson};
}  // namespace
}  // namespace hb
