#pragma once

namespace hb::game {

// Rewarded ads. No platform the game runs on has an ad network, so nothing makes one present and
// the shop offers no watch-ad button; a port with one sets `present` once it is ready.
class AdService {
public:
    static inline bool present = false;
    static bool Available();
};

}  // namespace hb::game
