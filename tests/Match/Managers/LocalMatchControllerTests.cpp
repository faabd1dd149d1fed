// The controller's local matches on the reduced scene: the rules board wired to the hub, the
// tutorial's set-up, the demo match without a person, the end on demand, the development keys.
#include "Match/Support/ControllerFixture.h"
#include "Match/Support/PlayUntil.h"

#include "Engine/Platform/InputState.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/LevelManager.h"

namespace {

using namespace Testing;

const GameCore::Shared::Models::Level& LevelNamed(std::string_view name)
{
    const auto& levels = GameCore::Shared::LevelManager::Levels();
    const auto found = std::find_if(levels.begin(), levels.end(), [&](const auto& level) { return level.LevelName == name; });
    if (found == levels.end())
        throw std::logic_error("no level " + std::string(name));
    return *found;
}

class LocalMatchControllerTest : public ControllerFixture {
protected:
    bool PlayToTheEnd()
    {
        return PlayUntil(clock, [&] { return controller->isEnded && controller->RunningRoundPlayers() == 0; },
                         [this](double seconds) { Frame(seconds); }, 3600);
    }
};

TEST_F(LocalMatchControllerTest, TheBoardSpeaksThroughTheHubAndTakesTheActions)
{
    controller->CreateOfflineGame(LevelNamed("Heavenly Fish"), 1, 1);
    ASSERT_TRUE(controller->GameBoard());
    EXPECT_FALSE(hub->IsOnlineGame);
    EXPECT_EQ(hub->EventManager.lock(), controller->GameBoard()->EventManager);
    EXPECT_EQ(ClientLines().front(), "HandleOnServerInitialize") << "the board's start came through the hub";
}

TEST_F(LocalMatchControllerTest, TheTutorialShowsItsSkipButtonAndOverlayBeforeItStarts)
{
    controller->CreateOfflineGame(LevelNamed("Tutorial"), 1, 1);
    const Calls setUp{"Hud.EnableSkipTutorialButton()", "Tutorial.SetActive(True)", "Tutorial.Initialize()"};
    ASSERT_GE(targets.calls.size(), setUp.size());
    EXPECT_EQ(Calls(targets.calls.begin(), targets.calls.begin() + 3), setUp);
    Frames(9, 0.1);
    EXPECT_TRUE(targets.Starting("Hud.SetChatItems").empty());
    Frame(0.1);
    EXPECT_EQ(targets.Starting("Hud.SetChatItems"),
              (Calls{"Hud.SetChatItems([سلام,عالی بود,تمومش کن!,فقط همین؟], [s_star,s_sad,s_cry])"}))
        << "the chat items a second after the start";
}

TEST_F(LocalMatchControllerTest, ThePersonsRollOffersTheSkipButtonExceptInTheTutorial)
{
    for (const char* levelName : {"Heavenly Fish", "Tutorial"}) {
        SCOPED_TRACE(levelName);
        targets.calls.clear();
        controller->CreateOfflineGame(LevelNamed(levelName), 1, 1);
        // The patch of the match start may turn skipping off; these matches keep it on.
        GameCore::Shared::GameSettings::Instance().CanSkipTurn = true;
        auto roll = hub->OnDiceRollAvailable.Subscribe([this](const GameCore::Shared::DTO::DiceRollAvailableData& available) {
            if (available.PlayerIndex == 0)
                controller->ThrowDice();
        });
        ASSERT_TRUE(PlayUntil(clock, [&] { return !targets.Starting("Dice.RollDice").empty(); }, [this](double s) { Frame(s); }, 600));
        Frames(25, 0.1);
        EXPECT_EQ(targets.Starting("Hud.SetSkipTurnButtonActive(True)").size(), levelName == std::string("Tutorial") ? 0U : 1U);
        controller->DisposeGame();
        Frame();
        controller = &Engine::Core::GameObject::Create("GameViewManager").AddComponent<Managers::GameViewManager>();
        for (std::size_t i = 0; i < seats.size(); ++i)
            controller->Players[i] = seats[i];
        Frame();
        hub = controller->ListenerEvents();
    }
}

TEST_F(LocalMatchControllerTest, ADemoMatchWithoutPeoplePlaysToItsEndEvenWhenEveryTargetFails)
{
    ClientData::InGameNickname = "before";
    ClientData::InGameId = "before";
    for (Recorder* target : std::initializer_list<Recorder*>{&targets.hud, &targets.dice, &targets.roller, &targets.cards,
                                                            &targets.endMenu, &targets.timesUp, &targets.skipped})
        target->fail = true;
    controller->CreateOfflineGame(LevelNamed("Heavenly Fish"), 0, 4);
    ASSERT_TRUE(PlayToTheEnd()) << "a failing handler ended the board's loop";
    EXPECT_TRUE(targets.Starting("Dice.EnableRollButton").empty());
    for (const auto* seat : seats)
        EXPECT_FALSE(seat->UnderControl);
    EXPECT_EQ(ClientData::InGameNickname, "before");
    EXPECT_EQ(ClientData::InGameId, "before");
    EXPECT_EQ(ClientData::InGameIndex, -1);
    EXPECT_FALSE(ClientLines(Engine::Core::LogLevel::Error).empty()) << "the failures were logged";
}

TEST_F(LocalMatchControllerTest, SkippingTheTutorialEndsTheLocalMatchAndDoesNothingOnline)
{
    controller->SkipTutorial();
    EXPECT_FALSE(controller->isEnded);
    controller->CreateOfflineGame(LevelNamed("Tutorial"), 1, 1);
    Frames(5, 0.1);
    controller->SkipTutorial();
    Frames(5, 0.1);
    EXPECT_TRUE(controller->isEnded);
}

TEST_F(LocalMatchControllerTest, DisposingALocalMatchDisposesItsBoard)
{
    controller->CreateOfflineGame(LevelNamed("Heavenly Fish"), 1, 1);
    const std::shared_ptr<GameCore::GameBoard> board = controller->GameBoard();
    controller->DisposeGame();
    EXPECT_TRUE(board->IsDisposed);
    EXPECT_FALSE(controller->GameBoard());
    Frame();
    RunTimersFor(60);
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

TEST_F(LocalMatchControllerTest, KeypadDigitsLoadTheDiceAndMCopiesTheGems)
{
    Engine::Platform::InputState input;
    Engine::Platform::ScopedInputState installed(input);
    const auto press = [&](Engine::Platform::Key key) {
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{key, true}});
        Frame();
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{key, false}});
    };
    controller->CreateOfflineGame(LevelNamed("Heavenly Fish"), 0, 2);
    press(Engine::Platform::Key::Keypad4);
    EXPECT_EQ(controller->GameBoard()->DiceCheat, 4);
    press(Engine::Platform::Key::Keypad6);
    EXPECT_EQ(controller->GameBoard()->DiceCheat, 6);

    const auto& players = controller->GameBoard()->Players;
    ASSERT_TRUE(PlayUntil(clock, [&] { return players[0]->Piece && players[1]->Piece; }, [this](double s) { Frame(s); }, 600));
    players[0]->Piece->Gems = 77;
    press(Engine::Platform::Key::M);
    EXPECT_EQ(players[1]->Piece->Gems, 77);
}

} // namespace
