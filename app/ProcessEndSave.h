#pragma once

namespace hb::app {

// Has the run save the player's record on every end the program can see (a termination signal
// ends the frame loops cleanly; exit() from a library saves on the way out).
void InstallProcessEndSave();

}  // namespace hb::app
