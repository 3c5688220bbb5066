#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class MeshRenderer;
}  // namespace hb

namespace hb::game {

// The gauge that fuels the finish flight. Its value is a fill value as the liquid shader reads it:
// 1 empty, 0 full, below 0 overfull; amounts come in hundredths of a full gauge.
class LiquidController : public Component {
public:
    const char* TypeName() const override { return "LiquidController"; }

    float liquidDecreaseSpeed = 20.0f;
    Ref<MeshRenderer> renderer;
    static const int32_t FillAmount;
    static inline float currentLiquidAmount = 1.0f;
    bool quendle = false;

    void UpdateLiquid(float liquidAmount);
    void StartFlight();
    void StopFlight();
    void Stoperino();
    void ResetLiquid();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace hb::game
