#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "support/TempDataDir.h"

using namespace hb;

namespace {
std::string Messages(const AssetDatabase& db) {
    std::string all;
    for (const auto& e : db.errors()) all += e.Message() + "\n";
    return all;
}
}  // namespace

// The corpus of broken data files (also the data fuzzer's seeds): each is refused alone, with
// exactly the message listed for it, and the game would exit 2 on it.
TEST(BrokenData, EveryFileOfTheCorpusIsRefusedWithItsMessage) {
    const std::filesystem::path corpus = std::filesystem::path(HB_TEST_FIXTURE_DIR) / "broken_data";
    std::ifstream list(corpus / "expected.txt");
    int checked = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string name = line.substr(0, tab);
        std::ifstream in(corpus / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        test::TempDataDir data;
        data.Write(name, text.str());
        AssetDatabase db;
        EXPECT_FALSE(db.Load(data.path())) << name;
        EXPECT_EQ(Messages(db), line.substr(tab + 1) + "\n") << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A data file beyond the stated size is refused unread.
TEST(BrokenData, AFileOverTheSizeCapIsRefusedUnread) {
    test::TempDataDir data;
    data.Write("templates/huge.json", "{\"name\": \"" + std::string(AssetDatabase::MaxFileBytes, 'x') + "\"}");
    AssetDatabase db;
    EXPECT_FALSE(db.Load(data.path()));
    EXPECT_EQ(Messages(db), "templates/huge.json: /: the file is " + std::to_string(AssetDatabase::MaxFileBytes + 12) +
                                " bytes, more than the 4194304 a data file may have\n");
}
