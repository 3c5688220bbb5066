#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"

using namespace hb;

// Data files name a component by its registered name and the loader's messages and look-ups by
// type use TypeName(): a class registered under another name loads but is never found again.
TEST(RegisteredNames, EveryComponentIsRegisteredUnderItsTypeName) {
    int made = 0;
    for (const TypeInfo<Component>* info : ComponentRegistry::Get().All()) {
        if (!info->create) continue;  // abstract
        std::unique_ptr<Component> c(info->create());
        EXPECT_EQ(std::string(c->TypeName()), info->name);
        ++made;
    }
    EXPECT_GT(made, 0);
}
