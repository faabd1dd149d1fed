#include "Match/Managers/ObjectManager.h"

#include <gtest/gtest.h>

TEST(ObjectManagerTests, TilesBeforeTheBoardIsBuiltAreEmpty)
{
    EXPECT_TRUE(Managers::ObjectManager::Tiles().Empty());
}
