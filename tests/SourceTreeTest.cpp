#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

// A checkout on a case-insensitive file system (macOS, Windows) keeps only one of two paths that
// differ only by case, and the build then breaks or silently compiles the wrong file.
TEST(SourceTree, NoTwoPathsDifferOnlyByCase) {
    const fs::path root = HB_SOURCE_DIR;
    std::map<std::string, std::string> seen;  // lower-cased path -> path
    std::string clashes;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        const std::string name = it->path().filename().string();
        // Build trees and tool folders are not part of the checkout.
        if (it.depth() == 0 && (name.rfind("build", 0) == 0 || name == "out" || name.front() == '.')) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        const auto [at, fresh] = seen.emplace(Lower(rel), rel);
        if (!fresh) clashes += at->second + " and " + rel + "\n";
    }
    EXPECT_GT(seen.size(), 100u) << "walked the wrong folder: " << root;
    EXPECT_EQ(clashes, "");
}
