/*
 * Empties a frame's draw lists and counts what they hold. Clearing keeps the vectors' capacity for
 * the next frame and leaves the camera, sky and light fields as they were.
 */
#include "engine/render/RenderFrame.h"

namespace hb {

void RenderFrame::Clear() {
    for (auto& l : opaque) l.clear();
    for (auto& l : transparent) l.clear();
    shadows.clear();
    particles.clear();
    ui.clear();
}

std::size_t RenderFrame::InstanceCount() const {
    std::size_t n = shadows.size() + particles.size() + ui.size();
    for (const auto& l : opaque) n += l.size();
    for (const auto& l : transparent) n += l.size();
    return n;
}

int RenderFrame::BatchCount() const {
    int n = 1;
    // Each test adds 0 or 1: an opaque box and an opaque capsule fill three lists, giving 4 with
    // the sky.
    for (const auto& l : opaque) n += !l.empty();
    for (const auto& l : transparent) n += !l.empty();
    return n + !shadows.empty() + !particles.empty() + !ui.empty();
}

}  // namespace hb
