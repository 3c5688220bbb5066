#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace hb::test {

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the built game with arguments (a shell-quoted string) and collects what it printed.
inline ProgramResult RunHangblade(const std::string& args) {
    ProgramResult r;
    const std::string cmd = std::string("'") + HB_BINARY_PATH + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace hb::test
