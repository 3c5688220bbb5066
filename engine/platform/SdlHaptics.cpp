#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace hb {
namespace {
struct Strength {
    float rumble;         // 0..1 for haptic devices
    Uint16 low, high;     // the controller's two motors
    Uint32 milliseconds;  // short, like a phone's tap
};

Strength Of(HapticPulse p) {
    return p == HapticPulse::Heavy ? Strength{1.0f, 0xffff, 0xc000, 80} : Strength{0.5f, 0x6000, 0x9000, 35};
}
}  // namespace

SdlHaptics::SdlHaptics() {
    started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warning(std::string("no haptics: ") + SDL_GetError());
}

SdlHaptics::~SdlHaptics() {
    Close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Close() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    for (SDL_Haptic* h : rumblers_) SDL_HapticClose(h);
    controllers_.clear();
    rumblers_.clear();
}

void SdlHaptics::Rescan() {
    const int joysticks = SDL_NumJoysticks();
    const int haptics = SDL_NumHaptics();
    if (joysticks == joysticksSeen_ && haptics == hapticsSeen_) return;
    joysticksSeen_ = joysticks;
    hapticsSeen_ = haptics;
    Close();
    for (int i = 0; i < joysticks; ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
    // Controllers rumble through their own call and show up as haptic devices too: the haptic list
    // is used only without controllers (a phone's vibrator), so no pulse is felt twice.
    for (int i = 0; i < haptics; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0 && controllers_.empty())
            rumblers_.push_back(h);
        else
            SDL_HapticClose(h);
    }
}

void SdlHaptics::Pulse(HapticPulse strength) {
    if (!started_) return;
    Rescan();
    const Strength s = Of(strength);
    for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, s.low, s.high, s.milliseconds);
    for (SDL_Haptic* h : rumblers_) SDL_HapticRumblePlay(h, s.rumble, s.milliseconds);
}

}  // namespace hb
