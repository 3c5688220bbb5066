#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hb {

// The 32 physics layers: their names and the symmetric matrix of which layers collide. Loaded once
// from data/physics.json; the world reads it every step (Version tells it when to refilter).
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // Parses the layer file. On error returns a message naming what is wrong and keeps the old table.
    static std::string LoadJson(std::string_view text);

    static bool Collides(int a, int b);
    static void SetCollides(int a, int b, bool collide);
    // The row of `layer`: a bit for every layer it collides with.
    static uint32_t Mask(int layer);
    static uint32_t Group(int layer) { return 1u << (static_cast<uint32_t>(layer) & 31u); }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // A mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    static uint64_t Version();
    static bool IsValid(int layer) { return layer >= 0 && layer < Count; }
};

}  // namespace hb
