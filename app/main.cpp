/*
 * Installs the process-end save, then returns what the application's Main returns.
 */
#include "app/AppMain.h"
#include "app/ProcessEndSave.h"

int main(int argc, char** argv) {
    hb::app::InstallProcessEndSave();
    return hb::app::Main(argc, argv);
}
