/*
 * Gathers the body's animation trigger names as compile-time strings, so code using them shares
 * one spelling and a mistyped constant fails to compile.
 */
#pragma once

namespace hb::game {

// The body's animation trigger names.
struct PlayerAnimations {
    static constexpr const char* Idle1 = "Idle1";
    static constexpr const char* Idle2 = "Idle2";
    static constexpr const char* Idle3 = "Idle3";
    static constexpr const char* Idle4 = "Idle4";
    static constexpr const char* Victory = "Victory";
    static constexpr const char* Hanging1 = "Hanging1";
    static constexpr const char* Hanging2 = "Hanging2";
    static constexpr const char* Flying = "Flying";
};

}  // namespace hb::game
