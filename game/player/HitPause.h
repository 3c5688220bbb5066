#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// A split second of near-stillness on a head shot, so the blow reads. Real time; whatever sets the
// time scale meanwhile (a slow motion starting or ending) is what the game returns to afterwards.
class HitPause : public Component {
public:
    const char* TypeName() const override { return "HitPause"; }

    static constexpr float PausedScale = 0.02f;
    static inline HitPause* Instance = nullptr;

    static void Freeze(float realSeconds);
    bool frozen() const { return frozen_; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool frozen_ = false;
    float resume_ = 1.0f;
    double until_ = 0.0;
};

}  // namespace hb::game
