#pragma once

namespace hb::app {

// The whole program behind main(): parses the command line and runs the chosen mode.
int Main(int argc, char** argv);

}  // namespace hb::app
