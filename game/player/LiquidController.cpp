/*
 * Keeps the gauge value, shows it through the material and ends the finish flight when the gauge
 * runs dry. Kills and the flight's drain both go through UpdateLiquid, with opposite signs.
 * FinishFlight sets `quendle`, which lets Update drain; reaching empty raises StopFlight, and the
 * handler here clears `quendle` and raises Deactivate.
 */
#include "game/player/LiquidController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"

namespace hb::game {

HB_COMPONENT(LiquidController, "LiquidController", [](auto& f) {
    f.Field("liquidDecreaseSpeed", &LiquidController::liquidDecreaseSpeed);
    f.Field("renderer", &LiquidController::renderer);
});

const int32_t LiquidController::FillAmount = Material::PropertyToID("_FillAmount");

namespace {
const Statics::Registration reset{[] { LiquidController::currentLiquidAmount = 1.0f; }};

void ShowFill(MeshRenderer* renderer, float fill) {
    if (!renderer) return;
    if (Material* m = renderer->material()) m->SetFloat(LiquidController::FillAmount, fill);
}
}  // namespace

void LiquidController::OnEnable() {
    GameEvents::UpdateLiquid.Subscribe(this, &LiquidController::UpdateLiquid);
    GameEvents::RefreshLevel.Subscribe(this, &LiquidController::ResetLiquid);
    GameEvents::RestartSameLevel.Subscribe(this, &LiquidController::ResetLiquid);
    GameEvents::FinishFlight.Subscribe(this, &LiquidController::StartFlight);
    GameEvents::StopFlight.Subscribe(this, &LiquidController::StopFlight);
}

void LiquidController::OnDisable() {
    GameEvents::UpdateLiquid.Unsubscribe(this, &LiquidController::UpdateLiquid);
    GameEvents::RefreshLevel.Unsubscribe(this, &LiquidController::ResetLiquid);
    GameEvents::RestartSameLevel.Unsubscribe(this, &LiquidController::ResetLiquid);
    GameEvents::FinishFlight.Unsubscribe(this, &LiquidController::StartFlight);
    GameEvents::StopFlight.Unsubscribe(this, &LiquidController::StopFlight);
}

void LiquidController::Update() {
    // The speed is in hundredths of a gauge per second of game time: at 20 a full gauge lasts 5 s.
    if (quendle) UpdateLiquid(-(liquidDecreaseSpeed * Time::deltaTime));
}

void LiquidController::UpdateLiquid(float liquidAmount) {
    MeshRenderer* r = renderer.Get();
    if (r) r->SetEnabled(true);  // the gauge shows from the first kill on
    // The sign flips because 1 means empty: a gain of 25 takes 1.0 to 0.75, a drain of 20 takes
    // 0.5 to 0.7.
    currentLiquidAmount += liquidAmount / -100.0f;
    ShowFill(r, currentLiquidAmount);
    // A gain from empty lands below 1 and passes by; the drain gets here as the last of the liquid
    // goes.
    if (currentLiquidAmount >= 1.0f) Stoperino();
}

void LiquidController::StartFlight() {
    if (currentLiquidAmount < 0.0f) currentLiquidAmount = 0.0f;  // overfull flies as long as full
    quendle = true;
}

void LiquidController::Stoperino() { GameEvents::StopFlight.Raise(); }

// Runs as a listener, so a StopFlight raised elsewhere ends the drain as well. Player answers
// Deactivate by refusing damage.
void LiquidController::StopFlight() {
    Log::Info("StopFlight");
    quendle = false;
    GameEvents::Deactivate.Raise();
}

void LiquidController::ResetLiquid() {
    MeshRenderer* r = renderer.Get();
    // Hidden again until the next UpdateLiquid, which enables the renderer whatever the amount.
    if (r) r->SetEnabled(false);
    currentLiquidAmount = 1.0f;
    ShowFill(r, 1.0f);
}

}  // namespace hb::game
