#pragma once

namespace hb {
class Scene;
}

namespace hb::app {

struct Options;

// Something that watches the lab: given the built scene (objects "Ground", "Hero", "Sword") before
// the first frame, and the scene again after the last; Finish's result is the run's exit code.
class RagdollLabView {
public:
    virtual ~RagdollLabView() = default;
    virtual bool Attach(Scene& scene) = 0;
    virtual int Finish(Scene& scene) = 0;
};

// A bare stage for the hero's body: hanging from a held sword, dragged sideways and up,
// released, landing and standing up. Prints the hips height and the hand-to-sword distance every
// few frames. The limbs are ordinary objects with colliders, so a renderer can draw the scene.
int RunRagdollLab(const Options& options, RagdollLabView* view = nullptr);

}  // namespace hb::app
