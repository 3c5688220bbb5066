#pragma once
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"

namespace hb::test {

// Loads the game's own data set into `db`; a failure names every error found.
inline ::testing::AssertionResult LoadShippedData(AssetDatabase& db) {
    if (db.Load(HB_SOURCE_DATA_DIR)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the shipped data does not load:\n" << Describe(db.errors());
}

}  // namespace hb::test
