#include "engine/platform/WebHaptics.h"

#include <emscripten.h>

namespace hb {

namespace {
// Vibration is an optional browser feature: absent or refused, the call is skipped silently.
EM_JS(void, hb_vibrate, (int milliseconds), {
    if (navigator.vibrate) {
        try {
            navigator.vibrate(milliseconds);
        } catch (e) {
        }
    }
    Module.hbVibrations = (Module.hbVibrations || 0) + 1;
});
}  // namespace

void WebHaptics::Pulse(HapticPulse strength) {
    ++pulses_;
    hb_vibrate(strength == HapticPulse::Heavy ? 40 : 20);
}

}  // namespace hb
