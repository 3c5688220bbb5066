#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderFrame.h"

namespace hb {

class Renderer;
class BodyRenderer;

// Stage 7: builds the frame from the live renderers, the main camera and the light, and hands
// it to the backend.
class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}

    void Render() override;
    const RenderFrame& lastFrame() const { return frame_; }
    Renderer& renderer() { return renderer_; }

    // Fills `frame` from the scene for a screen of `viewport` pixels.
    void BuildFrame(RenderFrame& frame, Vec2 viewport);

private:
    struct Receiver {
        Vec3 min, max;
    };
    struct Caster {
        Vec3 center;
        float bottom, radius;
    };
    void AddShadows(RenderFrame& frame);

    Renderer& renderer_;
    RenderFrame frame_;
    std::vector<Receiver> receivers_;
    std::vector<Caster> casters_;
    std::vector<BodyRenderer*> bodies_;
    std::vector<std::pair<float, uint32_t>> order_;  // blended shapes' sort, kept between frames
    std::vector<DrawInstance> sorted_;
    uint64_t stamp_ = 0;
    bool rendered_ = false;  // a frame drawn already
};

}  // namespace hb
