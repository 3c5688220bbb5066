/*
 * Counts frames against real time and, at the end of each interval, turns them into an average
 * rate and its text. Update then passes the text to the label through Refresh; other code finds
 * the counter through Instance, set in OnCreate.
 */
#include "game/periphery/FrameRateCounter.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/Text.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { FrameRateCounter::Instance = nullptr; }};
}  // namespace

HB_COMPONENT(FrameRateCounter, "FrameRateCounter", [](auto& f) {
    f.Field("label", &FrameRateCounter::label);
    f.Field("updateInterval", &FrameRateCounter::updateInterval);
    f.Field("show", &FrameRateCounter::show);
});

void FrameRateCounter::OnCreate() {
    Instance = this;
    FramePacing::targetFrameRate = TargetFrameRate;
}

void FrameRateCounter::OnDestroy() {
    // A newer counter may have taken the slot, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void FrameRateCounter::Update() {
    // Real time: slow motion must not read as a low frame rate.
    ++frames_;
    elapsed_ += Time::unscaledDeltaTime;
    // The second test prevents a division by zero when the interval is 0; 18 frames in 0.3 s read
    // 60 FPS.
    if (elapsed_ >= updateInterval && elapsed_ > 0.0) {
        averageRate_ = static_cast<float>(frames_ / elapsed_);
        shownText_ = std::to_string(std::lround(averageRate_)) + " FPS";
        frames_ = 0;
        elapsed_ = 0.0;
    }
    Refresh();
}

void FrameRateCounter::Refresh() {
    Text* t = label.Get();
    if (!t) return;
    t->text = shownText_;
    if (t->enabled() != show) t->SetEnabled(show);
}

}  // namespace hb::game
