#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Fixtures.h"
#include "support/Spawn.h"

using namespace std::chrono_literals;
using hb::test::Spawned;
using hb::test::TempDir;

namespace {
// The player's record as the store file on disk holds it (null when there is none yet).
nlohmann::json StoredRecord(const std::filesystem::path& saveDir) {
    std::ifstream in(saveDir / "store.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto store = nlohmann::json::parse(text.str(), nullptr, false);
    if (!store.is_object() || !store.contains("0123456789") || !store["0123456789"].is_string()) return nullptr;
    return nlohmann::json::parse(store["0123456789"].get<std::string>(), nullptr, false);
}

int StoredInt(const std::filesystem::path& saveDir, const char* member) {
    const auto record = StoredRecord(saveDir);
    return record.is_object() && record.contains(member) ? record[member].get<int>() : -1;
}
}  // namespace

// Phones kill apps without notice: a level won is on disk before the run ends, so a kill after
// the win does not cost it.
TEST(ProcessEnd, AWonLevelIsOnDiskBeforeTheRunEndsAndSurvivesAKill) {
    TempDir dir;
    const auto save = dir.path() / "save";
    Spawned run({"--headless", "--autoplay", "--levels", "12", "--seed", "1", "--save-dir", save.string()}, dir.path());
    ASSERT_TRUE(Spawned::Until([&] { return StoredInt(save, "currentLevel") >= 1; }, 240s)) << run.Errors();
    // Seen while the run still plays, not written at its end.
    EXPECT_LT(StoredInt(save, "currentLevel"), 12);
    EXPECT_EQ(run.Output().find("levelsPlayed"), std::string::npos) << run.Output();
    run.Signal(SIGKILL);
    run.Wait(10s);
    EXPECT_GE(StoredInt(save, "currentLevel"), 1);
    EXPECT_GT(StoredInt(save, "softCurrency"), 0);  // the win's reward came with it
}

// A termination signal ends the run the way closing the window does: the record is saved.
TEST(ProcessEnd, ATerminationSignalSavesAndEndsTheRun) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempDir dir;
        const auto save = dir.path() / "save";
        Spawned run({"--headless", "--frames", "100000000", "--save-dir", save.string()}, dir.path());
        // The store is opened (its folder locked) once the game has started.
        ASSERT_TRUE(Spawned::Until([&] { return std::filesystem::exists(save / "store.json.lock"); }, 60s));
        std::this_thread::sleep_for(300ms);
        run.Signal(signal);
        const int status = run.Wait(60s);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << ": " << run.Errors();
        EXPECT_EQ(StoredInt(save, "levelCount"), 1) << "signal " << signal;
    }
}

// Over the file-size limit the save fails like a full disk: said, and the game is not killed.
TEST(ProcessEnd, AFileSizeLimitFailsTheSaveWithAMessageInsteadOfKillingTheGame) {
    TempDir dir;
    const auto save = dir.path() / "save";
    Spawned run({"--headless", "--frames", "3", "--save-dir", save.string()}, dir.path(), 16);
    const int status = run.Wait(60s);
    ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(run.Errors().find("could not save"), std::string::npos) << run.Errors();
    EXPECT_NE(run.Errors().find("File too large"), std::string::npos) << run.Errors();
    EXPECT_FALSE(std::filesystem::exists(save / "store.json"));
}
