#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Text;
}  // namespace hb

namespace hb::game {

// Asks for 60 frames a second and shows the average rate of the last `updateInterval` real
// seconds on its label while `show` is set (the debug console switches it).
class FrameRateCounter : public Component {
public:
    const char* TypeName() const override { return "FrameRateCounter"; }

    static inline FrameRateCounter* Instance = nullptr;
    static constexpr int TargetFrameRate = 60;

    Ref<Text> label;
    float updateInterval = 0.3f;
    bool show = false;

    // The rate last shown, frames per real second (0 before the first interval ends).
    float averageRate() const { return averageRate_; }
    const std::string& shownText() const { return shownText_; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Refresh();

    int frames_ = 0;
    double elapsed_ = 0.0;
    float averageRate_ = 0.0f;
    std::string shownText_;
};

}  // namespace hb::game
