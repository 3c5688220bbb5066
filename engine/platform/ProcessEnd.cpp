/*
 * Turns termination signals into a flag to poll and runs a save callback at process exit. Install
 * hooks up both once; a later call only replaces the callback. The handler just stores the signal
 * number, as little else is allowed inside one.
 */
#include "engine/platform/ProcessEnd.h"

#include <signal.h>

#include <cstdlib>
#include <initializer_list>

namespace hb {
namespace {
volatile sig_atomic_t requested = 0;
void (*saveAtExit)() = nullptr;
bool installed = false;

void OnSignal(int signal) { requested = signal; }

void AtExit() {
    if (saveAtExit) {
        void (*save)() = saveAtExit;
        // Cleared before the call, so one Install leads to at most one save.
        saveAtExit = nullptr;
        save();
    }
}
}  // namespace

void ProcessEnd::Install(void (*save)()) {
    saveAtExit = save;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
    signal(SIGXFSZ, SIG_IGN);
    std::atexit(&AtExit);
}

bool ProcessEnd::Requested() { return requested != 0; }
int ProcessEnd::Signal() { return requested; }

}  // namespace hb
