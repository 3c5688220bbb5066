#include "game/player/RotateHipsForward.h"

#include "engine/core/Statics.h"

namespace hb::game {

namespace {
const Statics::Registration reset{[] { RotateHipsForward::Instance = nullptr; }};
}  // namespace

void RotateHipsForward::OnCreate() { Instance = this; }
void RotateHipsForward::OnEnable() {}
void RotateHipsForward::OnDisable() {}
void RotateHipsForward::OnPhysicsStep() {}
void RotateHipsForward::RagdollHips() {}
void RotateHipsForward::StaticHips() {}
void RotateHipsForward::StartFlight() {}
void RotateHipsForward::StopFlight() {}
void RotateHipsForward::Refresh() {}
Task RotateHipsForward::RotateHips(Quat) { co_return; }
Task RotateHipsForward::PlayerYPos() { co_return; }

}  // namespace hb::game
