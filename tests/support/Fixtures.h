/*
 * Supplies tests with input read from the fixture directory and with scratch space on disk.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace hb::test {

// A file that cannot be opened yields an empty string, not an error.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(HB_TEST_FIXTURE_DIR) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test programs apart, the counter keeps objects within one
        // program apart.
        path_ = std::filesystem::temp_directory_path() /
                ("hb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

}  // namespace hb::test
