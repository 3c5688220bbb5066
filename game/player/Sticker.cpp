#include "game/player/Sticker.h"

namespace hb::game {

void Sticker::OnTriggerEnter(Collider&) {}
void Sticker::StickToTheWall() {}
void Sticker::StickToTheCube(GameObject&) {}
Task Sticker::WaitForPlayer() { co_return; }
void Sticker::Unstuck() {}
float Sticker::BladeAngle() const { return 0.0f; }
int Sticker::LayerOf(uint32_t) { return -1; }

}  // namespace hb::game
