/*
 * Checks that a key-value store kept in a JSON file survives reopening, bad content and a killed
 * process. The tests write through one KeyValueStore, or put raw text in the file, and then open a
 * second store on the same path to see what was kept. Flush is the step that puts values on disk,
 * so it comes before a reopening that expects them.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/KeyValueStore.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace hb;
using hb::test::TempDir;

namespace {
// Looks at the directory's direct entries for the marker that a set-aside file carries in its
// name.
bool HasCorruptSibling(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(KeyValueStore, FlushedValuesReopen) {
    TempDir dir;
    const auto file = dir.path() / "store.json";
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.values().empty());  // a missing file is an empty store
        store.SetString("0123456789", R"({"a":1})");
        // The quote and line break need JSON escaping in a key, and the value is multi-byte UTF-8;
        // both must come back byte for byte.
        store.SetString("quote\"and\nnewline", "\xe2\x9c\x93");
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore again(file);
    EXPECT_EQ(again.GetString("0123456789"), R"({"a":1})");
    EXPECT_EQ(again.GetString("quote\"and\nnewline"), "\xe2\x9c\x93");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "store.json.tmp"));
}

TEST(KeyValueStore, UnreadableFileIsMovedAsideNotDeleted) {
    struct Case {
        const char* content;
        const char* reason;
    };
    // Three ways to be unreadable: an object left unclosed, a wrong top-level type, and a value of
    // the wrong type.
    for (const Case& c : {Case{"{\"0123456789\": \"x\"", "not valid JSON"}, Case{"[]", "not a JSON object"},
                          Case{"{\"k\": 3}", "\"k\" is not a string"}}) {
        TempDir dir;
        const auto file = dir.path() / "store.json";
        std::ofstream(file) << c.content;
        test::LogCapture log;
        KeyValueStore store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(log.Contains(c.reason)) << c.content;
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(HasCorruptSibling(dir.path()));
        // Goes through every file left in the directory, so it also fails if opening the store
        // wrote a new file beside the one set aside.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::ifstream in(e.path());
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, c.content);
        }
    }
}

// A process killed at any moment of a flush leaves the old or the new content, never a torn file.
TEST(KeyValueStore, KilledDuringFlushAlwaysReopensWithOldOrNewContent) {
    TempDir dir;
    const auto file = dir.path() / "store.json";
    constexpr std::size_t PayloadSize = 64 * 1024;
    {
        KeyValueStore seed(file);
        seed.SetString("payload", std::string(PayloadSize, 'a'));
        ASSERT_TRUE(seed.Flush());
    }
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed, so it cannot fall through to the
        // assertions or go on running the test suite.
        if (child == 0) {
            KeyValueStore store(file);
            for (int i = 0;; ++i) {
                // One repeated letter per version makes a mix of two versions visible as a second
                // letter, and a cut-off one as a wrong length.
                store.SetString("payload", std::string(PayloadSize, static_cast<char>('a' + i % 26)));
                store.Flush();
            }
        }
        // Spreads the kill over 2 to 22 ms so that rounds hit different moments of a flush: round
        // 1 waits 9919 microseconds, round 3 waits 5757.
        usleep(static_cast<useconds_t>(2000 + (round * 7919) % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the file while it is
        // reopened.
        waitpid(child, &status, 0);

        KeyValueStore reopened(file);
        const std::string payload = reopened.GetString("payload");
        ASSERT_EQ(payload.size(), PayloadSize) << "round " << round;
        EXPECT_EQ(payload.find_first_not_of(payload[0]), std::string::npos) << "round " << round;
        ASSERT_FALSE(HasCorruptSibling(dir.path())) << "round " << round;
    }
}
