/*
 * Parses the command line and, when that succeeds, prints a single line; help and version requests
 * end with exit code 0, a bad command line with 2.
 */
#include "app/Main.h"

#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

namespace hb::app {

int Main(int argc, char** argv) {
    CLI::App cli{"Hangblade: steer the sword, the hero hangs from it."};
    cli.set_version_flag("--version", "hangblade " HB_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    std::puts("hangblade " HB_VERSION ": nothing to play yet; see --help.");
    return 0;
}

}  // namespace hb::app
