/*
 * Checks that a slot gives the object of its newest registration, and null once that one ends,
 * while slots sharing one popup interface stay apart.
 */
#include "Match/Targets/EndScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace Match::Targets;

struct RecordingPopup final : IGameNotificationPopup {
    int shown = 0;
    void Show(Engine::Core::Color) override { ++shown; }
};

TEST(SlotTests, RolesOfOneInterfaceAreSeparateSlotsAndEmptyOnceTheirObjectGoes)
{
    // Declared outside the block to outlive registration b, so the null at the end comes from the
    // registration ending, not from this object's destruction.
    RecordingPopup blocked;
    {
        RecordingPopup extraRound;
        ExtraRoundPopup::Registration a(extraRound);
        BlockedPopup::Registration b(blocked);
        EXPECT_EQ(ExtraRoundPopup::Get(), &extraRound);
        EXPECT_EQ(BlockedPopup::Get(), &blocked);
        EXPECT_EQ(SkippedPopup::Get(), nullptr);
        {
            RecordingPopup newer;
            ExtraRoundPopup::Registration c(newer);
            EXPECT_EQ(ExtraRoundPopup::Get(), &newer);
        }
        // The older registration does not come back: a slot names only its newest object.
        EXPECT_EQ(ExtraRoundPopup::Get(), nullptr);
        EXPECT_EQ(BlockedPopup::Get(), &blocked);
    }
    EXPECT_EQ(BlockedPopup::Get(), nullptr);
}

} // namespace
