// The Missions tab and the lootbox reveal against the local game server, as a returning user meets
// them: a claim sends "e59" and a refused one comes back unclaimed; the renewal time passing
// brings exactly one new list; a box of three cards opens through its clips at a person's taps,
// and after the tutorial its close leads to the Deck tab.
#include "Menu/RoadFixture.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Json/Json.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/MissionRecords.h"
#include "Menu/Lootbox/LootboxPanel.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Missions/MissionItem.h"
#include "Menu/Missions/MissionsPanel.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <algorithm>
#include <chrono>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Menu::Lootbox::LootboxPanel;
using Menu::Missions::MissionsPanel;

// Runs the real menu against the local server and looks at both ends: what the server received and
// holds, and what the panels show.
class MissionsRoad : public Testing::RoadFixture {
protected:
    // Looked up anew at each call and null while the menu is not up, so the tests can poll it from
    // the first frame on.
    [[nodiscard]] static MissionsPanel* Missions()
    {
        auto* menu = Menu::MenuManager::Instance.Get();
        return menu != nullptr ? dynamic_cast<MissionsPanel*>(menu->missionsPanel) : nullptr;
    }
    [[nodiscard]] static LootboxPanel* Reveal()
    {
        auto* menu = Menu::MenuManager::Instance.Get();
        return menu != nullptr ? dynamic_cast<LootboxPanel*>(menu->lootboxPanel) : nullptr;
    }
    // Waits for the rows as well as for the loaded state, because the tests go on to read and tap
    // them.
    void StartToTheMissions()
    {
        Start();
        ASSERT_TRUE(FramesUntil([] { return Missions() != nullptr && Missions()->Loaded() && !Missions()->Missions().empty(); }))
            << "no missions";
    }

    // The clips the sound players asked for, by name.
    [[nodiscard]] std::size_t Played(std::string_view clip) const
    {
        // The cast holds because this fixture itself installs the recording backend. The count
        // runs from the start of the test, so a caller interested in one stretch subtracts an
        // earlier count.
        const auto& requests = static_cast<Engine::Audio::RecordingAudioBackend&>(audio.Get()).Requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [&](const auto& request) { return request.clip == clip; }));
    }

    // Built with the fixture, before a test calls Start(), so the recorder is in place for the
    // first sound.
    Engine::Audio::ScopedAudioBackend audio{std::make_unique<Engine::Audio::RecordingAudioBackend>()};
};

// The row shows as claimed at the tap and the server decides afterwards. The first claim is
// granted and the second refused, which takes both roads through that answer.
TEST_F(MissionsRoad, AClaimSendsE59AndARefusedClaimShowsUnclaimedAgain)
{
    Server::Account& account = ReturningUser();
    // The progress is set on the server before the start, so the first list already brings both
    // missions as finished.
    account.MissionProgress["play-3"] = 3;
    account.MissionProgress["win-1"] = 1;
    StartToTheMissions();
    Tap("MissionsTabButton");
    Frames(20, 0.02);
    const int coinsBefore = account.Coins;

    Tap("ClaimButton"); // the first claimable row: "play-3"
    ASSERT_TRUE(FramesUntil([&] { return ServerGot("e59"); }));
    // Matching keys by exact case makes the test notice a request whose field name is spelled with
    // other capitals.
    EXPECT_EQ(Engine::Json::Read<DTO::ClaimMissionRequestDto>(LastReceived("e59")->Message, Engine::Json::KeyMatch::ExactCase).MissionId,
              "play-3");
    // The burst is capped at 30 although the reward is 60; the balance below still rises by the
    // full 60.
    EXPECT_EQ(coins.bursts, std::vector<int>{30});
    ASSERT_TRUE(FramesUntil([&] { return ClientData::Coins == coinsBefore + 60; })) << "no e55 with the reward";
    ASSERT_TRUE(FramesUntil([&] { return Missions()->Missions().front()->isClaimed && Count("e59") == 1; }));

    // The server no longer counts the win (a day turned on its side): the claim is refused and
    // the row, claimed at the tap, shows unclaimed again.
    account.MissionProgress["win-1"] = 0;
    // Finds the row afresh at each use, so no pointer is held over frames in which a new list
    // could replace the rows.
    auto winRow = [&] {
        const auto& rows = Missions()->Missions();
        const auto win = std::find_if(rows.begin(), rows.end(), [](const auto* row) { return row->id == "win-1"; });
        return win != rows.end() ? *win : nullptr;
    };
    ASSERT_NE(winRow(), nullptr);
    Frames(2);
    Tap(*winRow()->claimButton);
    ASSERT_TRUE(FramesUntil([&] { return Count("e59") == 2; }));
    // The row was marked claimed at the tap, so it can be checked only once the refusal has
    // arrived; the log line is the sign of that.
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("the claim of win-1 was refused"); })) << "no refusal";
    EXPECT_FALSE(winRow()->isClaimed);
    // The server's count of 0 has reached the row too, which is why the claim button stays hidden
    // and does not come back.
    EXPECT_FALSE(winRow()->isCompleted);
    EXPECT_EQ(winRow()->claimButton->style.display, Engine::UI::Display::None);
    EXPECT_EQ(account.Coins, coinsBefore + 60) << "no coins for the refused claim";
}

TEST_F(MissionsRoad, MovingTheResetTimeBringsExactlyOneNewList)
{
    ReturningUser();
    auto& store = server->GetStore().Catalogue;
    // The reset is set before the start because the first list carries it to the client. 90 s
    // ahead reads as 1 minute, since the seconds are dropped.
    const auto reset = clock.UtcNow() + std::chrono::seconds(90);
    store.MissionResetAt = reset;
    StartToTheMissions();
    ASSERT_EQ(Count("e58"), 1);
    // The same label is read again after the second list, so it has to outlive the change of rows.
    Engine::UI::Label* countdown = Missions()->resetTimeText;
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text, "بازنشانی در: 1 دقیقه");

    // Within 30 s after the reset the new list is asked for, once; the next renewal is midnight.
    ASSERT_TRUE(PlayUntil([&] { return Count("e58") == 2; }, 20000)) << "no new list";
    // 30 s are allowed for the request, and one more second for the step in which it is noticed.
    EXPECT_LE(clock.UtcNow(), reset + std::chrono::seconds(31));
    ASSERT_TRUE(FramesUntil([] { return Missions()->Loaded(); }));
    // Three further minutes without another request show that the passed reset does not go on
    // asking.
    const auto later = clock.UtcNow() + std::chrono::minutes(3);
    ASSERT_TRUE(PlayUntil([&] { return clock.UtcNow() >= later; }, 20000));
    EXPECT_EQ(Count("e58"), 2);
    EXPECT_NE(countdown->text, "بازنشانی در: ");
}

// Five taps matter here: one opens the box, one comes too early and does nothing, two bring the
// second and third cards, and one after the last card brings the end.
TEST_F(MissionsRoad, ABoxOfThreeCardsOpensThroughItsClipsAndAfterTheTutorialLeadsToTheDeckTab)
{
    Server::Account& account = ReturningUser();
    account.PendingLootboxes.push_back(GameCore::Shared::Models::LootBoxType::Rare);
    // Only a close at tutorial step 1 leads to the Deck tab and moves the step to 2; the next test
    // covers a user already at 2.
    preferences.Set(Utilities::PreferenceKeys::Tutorial, 1);
    Start();
    ASSERT_TRUE(FramesUntil([] { return Reveal() != nullptr && Reveal()->IsShown(); })) << "no reveal";
    LootboxPanel& reveal = *Reveal();
    ASSERT_TRUE(FramesUntil([&] { return reveal.animation->IsPlaying("Lootbox Idle"); })) << "the show never ended";
    EXPECT_EQ(reveal.CardsToReveal(), 3U);
    EXPECT_EQ(Shown("LootboxClose"), nullptr);
    // Sounds from before the opening are counted here and subtracted at the end.
    const std::size_t pops = Played("Pop");
    const std::size_t sparkles = Played("Sparkle");

    Tap("TapArea");
    EXPECT_TRUE(reveal.IsOpened());
    ASSERT_TRUE(FramesUntil([&] { return reveal.RevealedCards().size() == 1; })) << "the first card did not come by itself";
    EXPECT_FALSE(reveal.CanClaim()) << "its clip is still playing";
    Tap("TapArea");
    EXPECT_EQ(reveal.RevealedCards().size(), 1U) << "a tap before the clip's end reveals nothing";
    // Starts at 2 because the first card needed no tap of its own. Each tap must wait for
    // CanClaim, or it is ignored like the one above.
    for (std::size_t shown = 2; shown <= 3; ++shown) {
        ASSERT_TRUE(FramesUntil([&] { return reveal.CanClaim(); })) << "the claim clip never ended";
        Tap("TapArea");
        EXPECT_EQ(reveal.RevealedCards().size(), shown);
    }
    ASSERT_TRUE(FramesUntil([&] { return reveal.CanClaim(); }));
    Tap("TapArea");
    ASSERT_TRUE(FramesUntil([&] { return Shown("LootboxClose") != nullptr; })) << "no end";
    ASSERT_NE(Shown("AllClaimedItems"), nullptr);
    EXPECT_EQ(Shown("AllClaimedItems")->ChildCount(), 3U) << "the end shows all three";
    EXPECT_EQ(Played("Pop") - pops, 1U) << "\"LootboxOpen\" once";
    EXPECT_EQ(Played("Sparkle") - sparkles, 3U) << "\"LootboxClaim\" for each card";
    // Counted before the close, as the menu has already asked for a box to get this one; the close
    // must add exactly one request.
    const auto requests = Count("e54");

    Tap("LootboxClose");
    EXPECT_FALSE(reveal.IsShown());
    EXPECT_EQ(Shown("LootboxPanel"), nullptr);
    EXPECT_EQ(Menu::MenuManager::Instance->tabManager->activeTab, static_cast<int>(Menu::Tabs::Deck));
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::Tutorial), 2);
    ASSERT_TRUE(FramesUntil([&] { return Count("e54") == requests + 1; })) << "the next box was not asked for";
}

TEST_F(MissionsRoad, ClosingTheRevealLaterOnlyAsksForTheNextBox)
{
    Server::Account& account = ReturningUser();
    account.PendingLootboxes.push_back(GameCore::Shared::Models::LootBoxType::Common);
    preferences.Set(Utilities::PreferenceKeys::Tutorial, 2);
    Start();
    ASSERT_TRUE(FramesUntil([] { return Reveal() != nullptr && Reveal()->IsShown(); })) << "no reveal";
    // Closes the box unopened and without a tap, since the close button is not on show at this
    // point.
    Reveal()->OnClosePanel();
    EXPECT_EQ(Menu::MenuManager::Instance->tabManager->activeTab, static_cast<int>(Menu::Tabs::Game));
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::Tutorial), 2);
    EXPECT_TRUE(log.Contains("Request LOOTBOX"));
}

} // namespace
