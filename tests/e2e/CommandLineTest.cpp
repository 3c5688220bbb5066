#include <gtest/gtest.h>

#include "support/RunProgram.h"

TEST(CommandLine, VersionAndHelpAnswerAndBadArgumentsExitWithTwo) {
    const auto version = hb::test::RunHangblade("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("hangblade " HB_VERSION), std::string::npos) << version.output;

    const auto help = hb::test::RunHangblade("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--version"), std::string::npos);

    const auto bad = hb::test::RunHangblade("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
}
