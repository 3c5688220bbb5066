#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace hb {

class Component;
class Graphic;
class Scene;

// Routes one finger's gesture to the interface. A press goes to the top-most shown raycast target
// under the finger (root canvases by mode, then sortingOrder, then creation; inside a canvas later
// in tree order is on top); the drags and the release go to the handlers that the press found,
// even when their canvas is hidden meanwhile (the lobby hides on the very press that starts play),
// as long as their component is still active and enabled. One finger at a time: others are
// ignored until it lifts.
class PointerRouter {
public:
    void Down(int64_t fingerId, Vec2 position);
    void Drag(int64_t fingerId, Vec2 position);
    void Up(int64_t fingerId, Vec2 position);
    // Forgets a gesture in flight without telling anyone (scene teardown).
    void Cancel();

    bool gestureActive() const { return active_; }
    // The top-most raycast target under a screen point, or null.
    static Graphic* Raycast(Scene& scene, Vec2 screen);

private:
    bool active_ = false;
    Touch touch_;
    Ref<Component> press_;
    Ref<Component> drag_;
    Ref<Component> release_;
};

}  // namespace hb
