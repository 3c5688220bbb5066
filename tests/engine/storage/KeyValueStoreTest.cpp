/*
 * Exercises a string store kept in one JSON file, using real files in a temporary folder. Values
 * are set, flushed to disk and read back by a new store on the same path, often after the file was
 * damaged, replaced or made unreadable in between. Opening decides how the run goes: broken
 * content is moved aside, with the previous copy used if there is one, while a file that cannot be
 * read, or a folder held by another store, turns saving off. Stores are therefore closed before
 * the next one opens, except where two at once is the point.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/KeyValueStore.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace hb;
using hb::test::TempDir;

namespace {
// Looks for the marker anywhere in a file name, because the rest of the name given to a file moved
// aside is not fixed here.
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
        // The key has a quote and a newline, which JSON must escape, and the value has non-ASCII
        // bytes, so both have to survive the round trip unchanged.
        store.SetString("quote\"and\nnewline", "\xe2\x9c\x93");
        ASSERT_TRUE(store.Flush());
    }
    // The first store went out of scope above, so this one has the folder to itself and can know
    // the values only from the file.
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
    // The cases fail at successive stages: text that does not parse, JSON of the wrong top-level
    // type, and an object holding a value that is not a string.
    for (const Case& c : {Case{"{\"0123456789\": \"x\"", "not valid JSON"}, Case{"[]", "not a JSON object"},
                          Case{"{\"k\": 3}", "\"k\" is not a string"}}) {
        TempDir dir;
        const auto file = dir.path() / "store.json";
        std::ofstream(file) << c.content;
        // The capture starts before the store is built, as the reason is logged during
        // construction.
        test::LogCapture log;
        KeyValueStore store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(log.Contains(c.reason)) << c.content;
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(HasCorruptSibling(dir.path()));
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".corrupt-") == std::string::npos) continue;
            std::ifstream in(e.path());
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            // The bytes must match exactly, so that whatever was in the broken file can still be
            // recovered by hand.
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
        // Every payload is one letter repeated, so a mix of two writes would show up as a second
        // letter.
        seed.SetString("payload", std::string(PayloadSize, 'a'));
        ASSERT_TRUE(seed.Flush());
    }
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(file);
            // The child loops until it is killed and never returns into the test framework, which
            // would otherwise run the remaining tests twice.
            for (int i = 0;; ++i) {
                store.SetString("payload", std::string(PayloadSize, static_cast<char>('a' + i % 26)));
                store.Flush();
            }
        }
        // The wait differs from round to round to hit different moments of a flush: round 0 waits
        // 2000 microseconds, round 3 waits 2000 + 23757 % 20000 = 5757, and none reaches 22000.
        usleep(static_cast<useconds_t>(2000 + (round * 7919) % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the parent opens the same folder, since a second store
        // beside a live one does not save.
        waitpid(child, &status, 0);

        KeyValueStore reopened(file);
        const std::string payload = reopened.GetString("payload");
        ASSERT_EQ(payload.size(), PayloadSize) << "round " << round;
        EXPECT_EQ(payload.find_first_not_of(payload[0]), std::string::npos) << "round " << round;
        // Without this check a torn newest file could go unnoticed, because the store would fall
        // back to the previous copy and still return a whole payload.
        ASSERT_FALSE(HasCorruptSibling(dir.path())) << "round " << round;
    }
}

namespace {
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// A store that exists but cannot be read may still hold the player's progress: it is left exactly
// as it is and nothing is written over it, whatever the run does.
TEST(KeyValueStore, AStoreThatCannotBeReadIsLeftAloneAndNeverWritten) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* reason;
    };
    // The first link's target is its own bare file name, resolved in the link's folder, so it
    // leads back to itself. The large file is 300 * 1048576 = 314572800 bytes, far above the limit
    // named in the message.
    const Case cases[] = {
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "cannot be opened"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"300 MB", [](const fs::path& f) { std::ofstream(f) << "{}"; fs::resize_file(f, 300u << 20); },
         "more than the 1048576"},
        {"unreadable to us", [](const fs::path& f) {
             // The content is a valid store, so the missing permission is the only thing that can
             // stop it from loading.
             std::ofstream(f) << R"({"0123456789":"{}"})";
             fs::permissions(f, fs::perms::none);
         }, "Permission denied"},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "unreadable to us" && geteuid() == 0) continue;  // root reads anything
        TempDir dir;
        const auto file = dir.path() / "store.json";
        c.make(file);
        // symlink_status looks at the link itself and not its target, so a link that was replaced
        // by a regular file would be noticed afterwards.
        const auto type = fs::symlink_status(file).type();
        test::LogCapture log;
        {
            KeyValueStore store(file);
            EXPECT_TRUE(store.values().empty()) << c.name;
            EXPECT_FALSE(store.saving()) << c.name;
            EXPECT_TRUE(log.Contains(c.reason)) << c.name;
            EXPECT_TRUE(log.Contains("left as it is and this run does not save")) << c.name;
            // A value is set first so that there is something to save; the flush must still refuse
            // and say so.
            store.SetString("0123456789", R"({"currentLevel":0})");
            EXPECT_FALSE(store.Flush()) << c.name;
            EXPECT_TRUE(log.Contains("not saving: save store")) << c.name;
        }
        EXPECT_EQ(fs::symlink_status(file).type(), type) << c.name;
        EXPECT_FALSE(HasCorruptSibling(dir.path())) << c.name;
        EXPECT_FALSE(fs::exists(dir.path() / "store.json.prev")) << c.name;
    }
}

// The file before the newest is kept; when the newest does not read, the game goes on from it.
TEST(KeyValueStore, ABrokenNewestFileFallsBackToThePreviousCopy) {
    // The newest file is in turn cut off in mid-string, empty, of the wrong JSON type and, for the
    // null entry, deleted.
    for (const char* broken : std::initializer_list<const char*>{"{\"k\": \"level 6", "", "[]", nullptr}) {
        const std::string label = broken ? broken : "(missing)";
        TempDir dir;
        const auto file = dir.path() / "store.json";
        {
            KeyValueStore store(file);
            store.SetString("k", "level 4");
            ASSERT_TRUE(store.Flush());
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "store.json.prev"));  // nothing before it
            store.SetString("k", "level 5");
            ASSERT_TRUE(store.Flush());
        }
        // After two flushes the newest file holds level 5 and the previous copy level 4, so a
        // fallback loses one flush and no more.
        EXPECT_NE(ReadAll(dir.path() / "store.json.prev").find("level 4"), std::string::npos);
        if (broken) std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
        else std::filesystem::remove(file);
        test::LogCapture log;
        KeyValueStore store(file);
        EXPECT_EQ(store.GetString("k"), "level 4") << label;
        EXPECT_TRUE(store.saving()) << label;
        EXPECT_TRUE(log.Contains("read the previous copy")) << label;
        // Only a file that exists can be moved aside, so the missing case leaves no such sibling.
        EXPECT_EQ(HasCorruptSibling(dir.path()), broken != nullptr) << label;  // broken bytes are kept too
        // Writing again keeps the good copy as the previous one, never the broken file.
        store.SetString("k", "level 7");
        ASSERT_TRUE(store.Flush());
        EXPECT_NE(ReadAll(dir.path() / "store.json.prev").find("level 4"), std::string::npos) << label;
        EXPECT_NE(ReadAll(file).find("level 7"), std::string::npos) << label;
    }
}

// Two copies of the game on one save folder: the second says so and writes nothing, so neither
// overwrites the other's progress.
TEST(KeyValueStore, ASecondStoreOnTheSameFolderPlaysWithoutSaving) {
    TempDir dir;
    const auto file = dir.path() / "store.json";
    // Held by pointer so that the test can close this store partway through, while the later ones
    // are still to come.
    auto first = std::make_unique<KeyValueStore>(file);
    first->SetString("k", "first");
    ASSERT_TRUE(first->Flush());
    test::LogCapture log;
    {
        KeyValueStore second(file);
        // The second store still reads what was flushed; only its writing is turned off.
        EXPECT_EQ(second.GetString("k"), "first");
        EXPECT_FALSE(second.saving());
        EXPECT_TRUE(log.Contains("another running copy of the game is using the save folder"));
        second.SetString("k", "second");
        EXPECT_FALSE(second.Flush());
        // The first store keeps its right to write even while the second is open.
        first->SetString("k", "first again");
        EXPECT_TRUE(first->Flush());
    }
    // Closing the first store frees the folder; otherwise the third would also run without saving
    // and could not be expected to tidy up.
    first.reset();
    // Temporaries a killed run left behind are cleared by the next one that holds the folder.
    std::ofstream(dir.path() / "store.json.tmp-99999-0") << "{";
    KeyValueStore third(file);
    // Reading this value also shows that the second store's change never reached the file.
    EXPECT_EQ(third.GetString("k"), "first again");
    EXPECT_TRUE(third.saving());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "store.json.tmp-99999-0"));
}
