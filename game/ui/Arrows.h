#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class Camera;
class Canvas;
class Template;
}  // namespace hb

namespace hb::game {

class BaseEnemy;
class DirectionalArrows;
class DirectionalArrowsKey;
class FloatingKey;

// The target arrows: a pool of enemy arrows (one per enemy of the last list, hidden when that enemy
// dies), the key's arrow until it is picked up and the finish's arrow. Fed through its own events.
class Arrows : public Component {
public:
    const char* TypeName() const override { return "Arrows"; }

    const Template* arrow = nullptr;  // an enemy arrow; copies join the pool under this object
    Ref<DirectionalArrowsKey> floatingKey;
    Ref<DirectionalArrows> finishArrow;
    std::vector<Ref<DirectionalArrows>> arrows;  // arrow i points at enemy i of the last list

    static inline Event<std::vector<BaseEnemy*>> SetArrowsPositions{"SetArrowsPositions"};
    static inline Event<Vec3, FloatingKey*> SetFloatingKeyPosition{"SetFloatingKeyPosition"};
    static inline Event<Camera*> GetUiCamera{"GetUiCamera"};  // nothing raises or handles it
    static inline Event<Vec3> SetFinishPosition{"SetFinishPosition"};

    Ref<Canvas> canvas;
    std::vector<std::pair<Ref<BaseEnemy>, int>> EnemiesArrows;  // list order
    bool setFinish = false;  // the finish arrow is up; enemy lists wait for ActivateCanvas

    void SetTargetsPosition(const std::vector<BaseEnemy*>& enemies);
    void OnEnemyKilled(BaseEnemy* deadEnemy);
    void SetFloatingKeyPos(Vec3 pos, FloatingKey* key);
    void OnKeyPickUp(FloatingKey* pickedKey);
    void SetFinishPos(Vec3 pos);
    void ActivateCanvas();
    void DisableCanvas();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The pool holds exactly `count` active arrows afterwards.
    void FitPool(std::size_t count);
    void MuteForTheFinish();
    void Mute(bool muted);
};

}  // namespace hb::game
