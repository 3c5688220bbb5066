#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace hb {

// A drawing backend: the GL one, or the null one of headless runs.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The last frame drawn as RGBA rows, top row first; false where there is nothing to read.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace hb
