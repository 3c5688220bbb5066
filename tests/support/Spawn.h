#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hb::test {

// The built game running as a child process the test can signal, with its output in files.
class Spawned {
public:
    // `limitFileBytes` > 0 sets RLIMIT_FSIZE in the child (ulimit -f).
    Spawned(const std::vector<std::string>& args, const std::filesystem::path& outputDir, long limitFileBytes = 0)
        : out_(outputDir / "stdout.txt") {
        // Standard error through a pipe: a file-size limit does not apply to it.
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            dup2(fds[1], STDERR_FILENO);
            close(fds[1]);
            if (limitFileBytes > 0) {
                rlimit limit{static_cast<rlim_t>(limitFileBytes), static_cast<rlim_t>(limitFileBytes)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (!freopen(out_.c_str(), "w", stdout)) _exit(127);
            std::vector<char*> argv;
            std::string binary = HB_BINARY_PATH;
            argv.push_back(binary.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] {
            char buf[4096];
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
                std::lock_guard<std::mutex> lock(mutex_);
                err_.append(buf, static_cast<std::size_t>(n));
            }
            close(fd);
        });
    }
    ~Spawned() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
        if (reader_.joinable()) reader_.join();
    }

    void Signal(int signal) { kill(pid_, signal); }
    // Waits until `done` holds, polling; false when `timeout` passed first.
    static bool Until(const std::function<bool()>& done, std::chrono::seconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }
    // The wait status, or -1 when the child still runs after `timeout`.
    int Wait(std::chrono::seconds timeout) {
        int status = -1;
        Until([&] { return reaped_ = waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
        return reaped_ ? status : -1;
    }
    std::string Output() const { return Read(out_); }
    std::string Errors() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return err_;
    }

private:
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::filesystem::path out_;
    mutable std::mutex mutex_;
    std::string err_;
    std::thread reader_;
};

}  // namespace hb::test
