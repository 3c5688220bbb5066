#pragma once

namespace hb::layers {

// The physics layers data/physics.json names, for code that tests or sets a layer by number.
inline constexpr int Default = 0;
inline constexpr int Ground = 7;
inline constexpr int Weapon = 9;
inline constexpr int DeadlyToEnemies = 10;
inline constexpr int Walls = 14;
inline constexpr int Ceilings = 15;
inline constexpr int HardFloor = 16;
inline constexpr int Triggers = 17;

}  // namespace hb::layers
