#pragma once

namespace hb {

// The music's dip under loud moments. A clip with a `duck` share notices it when it starts; the
// music reads Gain() every frame. Real time: a slow motion must not hold the music down.
class AudioDucking {
public:
    static constexpr float HoldSeconds = 0.12f;     // fully down this long after the hit
    static constexpr float ReleaseSeconds = 0.6f;   // then back up over this long

    static void Notice(float depth);
    // 1 with nothing ringing; 1 - depth right after a hit.
    static float Gain();
    static void Reset();
};

}  // namespace hb
