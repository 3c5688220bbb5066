#include <gtest/gtest.h>

#include "engine/core/Statics.h"

namespace {
// Every test starts from the program-start state, also when several run in one process.
class FreshStatics : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { hb::Statics::ResetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { hb::Statics::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics);
    return RUN_ALL_TESTS();
}
