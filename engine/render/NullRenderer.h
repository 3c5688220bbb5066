#pragma once
#include "engine/render/Renderer.h"

namespace hb {

// Draws nothing; counts what a GPU backend would submit, so headless runs can be measured.
class NullRenderer final : public Renderer {
public:
    void Draw(const RenderFrame& frame) override {
        stats_.drawCalls = frame.BatchCount();
        stats_.instances = frame.InstanceCount();
    }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

}  // namespace hb
