#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/input/PointerEvent.h"

namespace hb {

class NullRenderer;

// No window, no GPU: an exact clock of 1/60 s a frame and pointer events scripted by frame number
// (frame n is the n-th frame run, the one in which Time::frameCount reads n).
class HeadlessPlatform final : public Platform {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit HeadlessPlatform(Vec2 screenSize = {1125.0f, 2436.0f});
    ~HeadlessPlatform() override;

    void Script(uint64_t frame, const PointerEvent& event);
    // Focus, pause and quit can be scripted too, for life-cycle tests.
    enum class Lifecycle { FocusLost, FocusGained, Paused, Resumed, Quit };
    void Script(uint64_t frame, Lifecycle event);

    void PumpEvents(PlatformEvents& sink) override;
    double NextFrameSeconds() override { return FrameSeconds; }
    Vec2 drawableSize() const override { return screenSize_; }
    Renderer& renderer() override;
    uint64_t framesPumped() const { return frame_; }

private:
    Vec2 screenSize_;
    uint64_t frame_ = 0;
    std::multimap<uint64_t, PointerEvent> pointer_;
    std::multimap<uint64_t, Lifecycle> lifecycle_;
    std::unique_ptr<NullRenderer> renderer_;
};

}  // namespace hb
