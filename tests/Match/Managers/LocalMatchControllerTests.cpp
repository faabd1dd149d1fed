// The controller's local matches on the real game scene: the rules board wired to the hub, the
// tutorial's set-up, the demo match without a person, the end on demand, the development keys.
#include "Match/Support/MatchSceneFixture.h"

#include "Engine/Platform/InputState.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/TileView.h"

namespace {

using namespace Testing;

// Runs whole local matches with the rules board, the hub and the recorded targets together, on
// simulated time.
class LocalMatchControllerTest : public MatchSceneFixture {
protected:
    bool PlayToTheEnd()
    {
        // The end flag alone is not enough: players may still be finishing their round, and a test
        // must not leave while they run. The 3600 bounds a match that never ends.
        return PlayFast([&] { return controller->isEnded && controller->RunningRoundPlayers() == 0; }, 3600);
    }
};

TEST_F(LocalMatchControllerTest, TheBoardSpeaksThroughTheHub)
{
    controller->CreateOfflineGame(Level("Heavenly Fish"), 1, 1);
    ASSERT_TRUE(controller->GameBoard());
    EXPECT_FALSE(hub->IsOnlineGame);
    // The hub holds the board's event manager weakly, so it has to be locked for the comparison.
    EXPECT_EQ(hub->EventManager.lock(), controller->GameBoard()->EventManager);
    EXPECT_EQ(ClientLines().front(), "HandleOnServerInitialize") << "the board's start came through the hub";
    // One person and one computer were asked for. People take the first seats, so seat 0 is played
    // here and also becomes the user's seat.
    EXPECT_TRUE(controller->Players[0]->UnderControl);
    EXPECT_FALSE(controller->Players[1]->UnderControl);
    EXPECT_EQ(ClientData::InGameIndex, 0);
    EXPECT_EQ(ClientData::InGameId, "0");
}

TEST_F(LocalMatchControllerTest, PrizesAndTrapsPopInOneByOneATenthApartInTileOrderAfterTheTiles)
{
    const auto start = MatchStart(Level("Heavenly Fish"));
    std::vector<std::pair<int, char>> expected; // tile, prize or mine, in the order they come
    // The list starts at the second tile. It pairs the tile's place in the list, not its level
    // index, with the kind, because the place is what TileView::Index gives back. A tile with both
    // puts its prize before its mine.
    for (std::size_t t = 1; t < start.Level.Tiles.size(); ++t) {
        const int index = start.Level.Tiles[t].Index;
        if (std::any_of(start.Level.Prizes.begin(), start.Level.Prizes.end(), [&](const auto& p) { return p.Index == index; }))
            expected.emplace_back(static_cast<int>(t), 'p');
        if (std::any_of(start.Level.Traps.begin(), start.Level.Traps.end(), [&](const auto& p) { return p.Index == index; }))
            expected.emplace_back(static_cast<int>(t), 'm');
    }
    // Three items give two gaps at least, so the spacing check below cannot pass on an empty loop.
    ASSERT_GE(expected.size(), 3U);

    hub->OnServerInitialize.Invoke(start);
    const auto startedAt = clock.UtcNow();
    std::vector<std::pair<int, char>> seen;
    std::vector<double> times;
    // Stops once everything has been seen, or after 800 frames of 0.01 s, which is 8 s.
    for (int frame = 0; frame < 800 && seen.size() < expected.size(); ++frame) {
        Frame(0.01);
        for (Views::TileView* tile : Managers::ObjectManager::Tiles()) {
            const auto count = [&](char kind) { return std::count(seen.begin(), seen.end(), std::pair{tile->Index(), kind}); };
            // Notes only the first sight of each kind on a tile. Two items coming in one frame
            // would get equal times and fail the spacing check.
            for (const auto& [kind, present] : {std::pair{'p', !tile->Prizes.empty()}, std::pair{'m', !tile->Traps.empty()}})
                if (present && count(kind) == 0) {
                    seen.emplace_back(tile->Index(), kind);
                    times.push_back(std::chrono::duration<double>(clock.UtcNow() - startedAt).count());
                }
        }
    }
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(times.size(), expected.size());
    EXPECT_GT(times.front(), 0.1) << "after the tiles' pop-in";
    // Times fall on a grid of 0.01 s frames, so a gap can be off by one frame; the extra 0.001
    // covers rounding.
    for (std::size_t k = 1; k < times.size(); ++k)
        EXPECT_NEAR(times[k] - times[k - 1], 0.1, 0.011) << "item " << k;
}

TEST_F(LocalMatchControllerTest, AMatchStartsThoughItsSettingsPatchIsRefused)
{
    auto start = MatchStart(Level("Heavenly Fish"));
    // A text where the setting is a yes-or-no value makes the patch fail. That must cost one error
    // line and leave the setting off, while the Hud and the tiles are still set up.
    start.Settings["CanSkipTurn"] = "yes";
    hub->OnServerInitialize.Invoke(start);
    const auto errors = ClientLines(Engine::Core::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors.front().starts_with("HandleOnServerInitialize | settings patch | ")) << errors.front();
    EXPECT_FALSE(GameCore::Shared::GameSettings::Instance().CanSkipTurn);
    EXPECT_EQ(targets.Starting("Hud.Initialize").size(), 1U);
    EXPECT_GT(Managers::ObjectManager::Tiles().Count(), 0);
}

TEST_F(LocalMatchControllerTest, TheTutorialShowsItsSkipButtonAndOverlayBeforeItStarts)
{
    controller->CreateOfflineGame(Level("Tutorial"), 1, 1);
    // Gives the position of the first call with this prefix, or the number of calls when there is
    // none. The first result is therefore checked against the size before the others are compared
    // with it.
    const auto at = [&](std::string_view prefix) {
        return std::find_if(targets.calls.begin(), targets.calls.end(), [&](const auto& c) { return c.starts_with(prefix); }) -
               targets.calls.begin();
    };
    const auto first = at("Hud.EnableSkipTutorialButton()");
    ASSERT_LT(first, static_cast<long>(targets.calls.size()));
    EXPECT_EQ(at("Tutorial.SetActive(True)"), first + 1);
    EXPECT_EQ(at("Tutorial.Initialize()"), first + 2);
    EXPECT_LT(at("Tutorial.Initialize()"), at("Hud.Initialize")) << "the overlay is up before the match starts";
    // Nine frames of 0.1 s end at 0.9 s; the tenth brings the full second after which the chat
    // items come.
    Frames(9, 0.1);
    EXPECT_TRUE(targets.Starting("Hud.SetChatItems").empty());
    Frame(0.1);
    EXPECT_EQ(targets.Starting("Hud.SetChatItems"),
              (Calls{"Hud.SetChatItems([سلام,عالی بود,تمومش کن!,فقط همین؟], [s_star,s_sad,s_cry])"}))
        << "the chat items a second after the start";
}

struct SkipLevelCase {
    const char* level;
    bool offered;
};
void PrintTo(const SkipLevelCase& c, std::ostream* out) { *out << c.level; }

class SkipTurnOfferTest : public LocalMatchControllerTest, public ::testing::WithParamInterface<SkipLevelCase> {};

TEST_P(SkipTurnOfferTest, ThePersonsRollOffersTheSkipButtonExceptInTheTutorial)
{
    controller->CreateOfflineGame(Level(GetParam().level), 1, 1);
    // The patch of the match start may turn skipping off; these matches keep it on.
    GameCore::Shared::GameSettings::Instance().CanSkipTurn = true;
    // Plays the person's part by throwing as soon as seat 0 is offered the roll. The subscription
    // must stay in scope, or nobody would throw and the wait below would run out.
    auto roll = hub->OnDiceRollAvailable.Subscribe([this](const GameCore::Shared::DTO::DiceRollAvailableData& available) {
        if (available.PlayerIndex == 0)
            controller->ThrowDice();
    });
    ASSERT_TRUE(PlayFast([&] { return !targets.Starting("Dice.RollDice").empty(); }, 600));
    // 2.5 s pass the two-second delay of the skip button, so its absence in the tutorial is a
    // decision and not a matter of time.
    Frames(25, 0.1);
    EXPECT_EQ(targets.Starting("Hud.SetSkipTurnButtonActive(True)").size(), GetParam().offered ? 1U : 0U);
}

const SkipLevelCase skipLevelCases[] = {{"Heavenly Fish", true}, {"Tutorial", false}};
// Test names may not contain spaces, so "Heavenly Fish" cannot be used and the name is taken from
// the flag. A second row with the same flag would clash.
INSTANTIATE_TEST_SUITE_P(Levels, SkipTurnOfferTest, ::testing::ValuesIn(skipLevelCases),
                         [](const auto& info) { return std::string(info.param.offered ? "AnotherLevel" : "Tutorial"); });

TEST_F(LocalMatchControllerTest, ADemoMatchWithoutPeoplePlaysToItsEndEvenWhenEveryTargetFails)
{
    ClientData::InGameNickname = "before";
    ClientData::InGameId = "before";
    // The element type is written out because the targets are of different classes and their
    // pointers would not deduce to one type.
    for (Recorder* target : std::initializer_list<Recorder*>{&targets.hud, &targets.dice, &targets.roller, &targets.cards,
                                                            &targets.endMenu, &targets.timesUp, &targets.skipped,
                                                            &targets.blocked, &targets.extraRound, &targets.extraCycle})
        target->fail = true;
    controller->CreateOfflineGame(Level("Heavenly Fish"), 0, 4);
    ASSERT_TRUE(PlayToTheEnd()) << "a failing handler ended the board's loop";
    EXPECT_TRUE(targets.Starting("Dice.EnableRollButton").empty());
    for (const auto& seat : controller->Players)
        EXPECT_FALSE(seat->UnderControl);
    // With no person at the table the match must leave the user's identity as it was and give the
    // user no seat.
    EXPECT_EQ(ClientData::InGameNickname, "before");
    EXPECT_EQ(ClientData::InGameId, "before");
    EXPECT_EQ(ClientData::InGameIndex, -1);
    EXPECT_FALSE(ClientLines(Engine::Core::LogLevel::Error).empty()) << "the failures were logged";
}

TEST_F(LocalMatchControllerTest, SkippingTheTutorialEndsTheLocalMatchAndDoesNothingOnline)
{
    // No local match exists yet, so there is no board to end and the call must change nothing.
    controller->SkipTutorial();
    EXPECT_FALSE(controller->isEnded);
    controller->CreateOfflineGame(Level("Tutorial"), 1, 1);
    Frames(5, 0.1);
    controller->SkipTutorial();
    Frames(5, 0.1);
    EXPECT_TRUE(controller->isEnded);
}

TEST_F(LocalMatchControllerTest, DisposingALocalMatchDisposesItsBoard)
{
    controller->CreateOfflineGame(Level("Heavenly Fish"), 1, 1);
    Frames(30, 0.1);
    // This shared pointer keeps the board alive after the controller lets go of it, so that
    // IsDisposed can still be read.
    const std::shared_ptr<GameCore::GameBoard> board = controller->GameBoard();
    controller->DisposeGame();
    EXPECT_TRUE(board->IsDisposed);
    EXPECT_FALSE(controller->GameBoard());
    Frame();
    // Timers and frames run on after the disposal, so a step left pending by the match would fire
    // here and show up as an error line.
    RunTimersFor(60);
    Frames(10, 0.1);
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

TEST_F(LocalMatchControllerTest, KeypadDigitsLoadTheDiceAndMCopiesTheGems)
{
    const auto press = [&](Engine::Platform::Key key) {
        // The release in its own frame makes the next press of any key a new one.
        KeyFrame(key, true);
        KeyFrame(key, false);
    };
    controller->CreateOfflineGame(Level("Heavenly Fish"), 0, 2);
    press(Engine::Platform::Key::Keypad4);
    EXPECT_EQ(controller->GameBoard()->DiceCheat, 4);
    press(Engine::Platform::Key::Keypad6);
    EXPECT_EQ(controller->GameBoard()->DiceCheat, 6);

    const auto& players = controller->GameBoard()->Players;
    // The gems sit on the tanks, so both players must have chosen one before the M key has
    // anything to copy.
    ASSERT_TRUE(PlayFast([&] { return players[0]->Piece && players[1]->Piece; }, 600));
    // The value goes from the first player's tank to the second's, so 77 is set on one and read
    // from the other.
    players[0]->Piece->Gems = 77;
    press(Engine::Platform::Key::M);
    EXPECT_EQ(players[1]->Piece->Gems, 77);
}

} // namespace
