// The dice thrower on the real game scene, on the manual clock: throws simulated ahead and
// replayed onto the announced values, the swipe's speed, the cache, and the faults it must not
// have (a stale swipe, a late request for another turn, a budget in frames,
// stand-in records in the cache, values past the rotation table).
#include "Match/DiceRoller.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/DiceManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/PointerInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using namespace Testing;
using Engine::Core::Quaternion;

// The ground the dice fall on: a level's board, as the match start builds it (scenery, tiles, the
// camera fitted to them and the roll area's walls placed at the screen's edges), or none.
constexpr const char* DefaultLevel = "Heavenly Fish";

class DiceRollerScene : public GameSceneFixture {
protected:
    explicit DiceRollerScene(std::optional<std::string> level)
    {
        GameCore::Shared::GameSettings::SetInstance({});
        DiceRoller::CachedRecords.clear();
        Engine::Core::CosmeticRandom::Seed(7);
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        for (int i = 0; i < 5 && (roller == nullptr || !Managers::GameViewManager::Instance); ++i) {
            Frame();
            if (auto* object = Engine::Core::World::Main().Find("Dice Roller"))
                roller = object->GetComponent<DiceRoller>();
        }
        controller = Managers::GameViewManager::Instance.Get();
        panel = Managers::DiceManager::Instance.Get();
        if (roller == nullptr || controller == nullptr || panel == nullptr)
            throw std::logic_error("the game scene has no dice thrower");
        if (level) {
            controller->ListenerEvents()->OnServerInitialize.Invoke(MatchStart(Level(*level)));
            Frames(30, 0.1); // the tiles pop in and the camera settles on them
            // A local board's start patches the settings to one die; the thrower is tested with
            // the two of an online match.
            GameCore::Shared::GameSettings::SetInstance({});
        }
        log.Clear();
    }
    ~DiceRollerScene() override
    {
        Engine::Core::World::Main().Reset();
        GameCore::Shared::GameSettings::SetInstance({});
        DiceRoller::CachedRecords.clear();
    }

    // Frames of 0.1 s (five fixed steps) until the replay has ended.
    bool ReplayToTheEnd(double limitSeconds = 60)
    {
        bool ended = false;
        auto heard = roller->ReplayEnded.Subscribe([&] { ended = true; });
        for (int i = 0; i < static_cast<int>(limitSeconds * 10) && !ended; ++i)
            Frame(0.1);
        return ended;
    }
    // The seat the user plays, with the roll panel shown for it.
    void UsersTurn()
    {
        controller->CurrentPlayerTurn = 0;
        controller->Players[0]->UnderControl = true;
        panel->EnableRollButton(Engine::Core::Color::White());
    }
    // A swipe up across the roll panel, held `seconds`.
    void Swipe(double seconds)
    {
        Match::InjectSwipe({270, 80}, {300, 300}, seconds, [this](double dt) { Frame(dt); });
    }
    [[nodiscard]] std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (const auto& entry : log.Entries())
            out.push_back(entry.Text);
        return out;
    }
    [[nodiscard]] long Count(const std::string& fragment) const
    {
        const auto lines = Lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }

    // The throw was simulated to rest within the step budget, level, and no stand-in took its
    // place: each die's record ends where it lies still, inside the roll area's four walls.
    void ExpectRealSettledThrow() const
    {
        EXPECT_EQ(Count("Dice has loaded a previous record"), 0) << "a stand-in record was replayed";
        EXPECT_EQ(Count("Dices thrown successfully!"), 1);
        const auto budget = static_cast<std::size_t>(GameCore::Shared::GameSettings::Instance().DiceMaximumSimulationTime /
                                                     Engine::Physics::Physics::fixedDeltaTime);
        for (const auto& die : roller->Dices()) {
            ASSERT_GE(die.Record.size(), 2U);
            EXPECT_LE(die.Record.size(), budget);
            const auto& last = die.Record.back();
            const auto& before = die.Record[die.Record.size() - 2];
            EXPECT_LT((last.Position - before.Position).Length(), 1e-3f) << "the die still moves at the end of its record";
            EXPECT_GT(last.Position.y, -0.1f) << "the die fell through the ground";
            EXPECT_LT(last.Position.y, 2.0f) << "the die lies higher than a tile, or a die on one";
            EXPECT_FALSE(roller->IsDiceTilted(Quaternion::Euler(last.Angle)));
            EXPECT_TRUE(InsideTheWalls(last.Position)) << last.Position.x << ", " << last.Position.z;
        }
    }
    // Left and right walls face each other across the screen, top and bottom along it: inside is
    // on the near side of each, in its own frame.
    static bool InsideTheWalls(Engine::Core::Vector3 point)
    {
        const auto* cameras = Managers::CameraManager::Instance.Get();
        if (cameras == nullptr)
            return false;
        for (std::size_t k = 0; k < cameras->diceWalls.size(); ++k) {
            const auto* wall = cameras->diceWalls[k];
            if (wall == nullptr)
                return false;
            const auto local = wall->transform().InverseTransformPoint(point);
            const float across = k < 2 ? local.x : local.z;
            if (k == 0 ? across < 0 : across > 0)
                return false;
        }
        return true;
    }

    Engine::Core::ScopedLogCapture log;
    DiceRoller* roller = nullptr;
    Managers::GameViewManager* controller = nullptr;
    Managers::DiceManager* panel = nullptr;
};

// On the default level's board, as in a match.
class DiceRollerTest : public DiceRollerScene {
protected:
    DiceRollerTest() : DiceRollerScene(DefaultLevel) {}
};

// ---------------------------------------------------------------- faces

TEST(DiceFaces, EachRotationOfTheTableShowsItsValueAndValuesPastItTurnNothing)
{
    for (int value = 1; value <= 6; ++value)
        EXPECT_EQ(DiceRoller::CalculateDiceResult(DiceRoller::DiceRotation(value)), value);
    for (int value : {0, 7, -1, 100})
        EXPECT_EQ(DiceRoller::DiceRotation(value), Quaternion::Identity());
}

struct SwipeCase {
    double seconds;
    float speed;
};
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class SwipeSpeedTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeSpeedTest, AQuickFlickThrowsHardest)
{
    EXPECT_FLOAT_EQ(DiceRoller::SwipeSpeedFor(GetParam().seconds), GetParam().speed);
}
const SwipeCase swipeCases[] = {{0.45, 10}, {0.75, 5}, {0.95, 1}, {1.5, 1}, {0.6, 8}};
INSTANTIATE_TEST_SUITE_P(Held, SwipeSpeedTest, ::testing::ValuesIn(swipeCases));

TEST(DiceCache, HoldsTheTenNewestRecords)
{
    DiceRoller::CachedRecords.clear();
    for (int i = 0; i < 11; ++i)
        DiceRoller::SaveRecord({DiceRoller::ObjectState{{static_cast<float>(i), 0, 0}, {}, std::nullopt}});
    ASSERT_EQ(DiceRoller::CachedRecords.size(), 10U);
    EXPECT_EQ(DiceRoller::CachedRecords.front().front().Position.x, 1);
    EXPECT_EQ(DiceRoller::CachedRecords.back().front().Position.x, 10);
    DiceRoller::CachedRecords.clear();
}

// ---------------------------------------------------------------- replay

// Where the throw is simulated: on a board, where it comes to rest and its own record is
// replayed; with nothing under the dice, where it falls until the budget is spent, three times,
// and its last record stands in; or with no budget at all, where the stand-in is empty.
enum class Ground { Board, None, NoBudget };

struct PairCase {
    int first;
    int second;
    Ground ground = Ground::Board;
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.first << "," << c.second; }

class AnnouncedPairTest : public DiceRollerScene, public ::testing::WithParamInterface<PairCase> {
protected:
    AnnouncedPairTest()
        : DiceRollerScene(GetParam().ground == Ground::None ? std::nullopt : std::optional<std::string>(DefaultLevel))
    {
        if (GetParam().ground == Ground::NoBudget) {
            auto settings = GameCore::Shared::GameSettings::Instance();
            settings.DiceMaximumSimulationTime = 0;
            GameCore::Shared::GameSettings::SetInstance(settings);
        }
    }
};

TEST_P(AnnouncedPairTest, EndsShowingTheAnnouncedValues)
{
    roller->RollDices({GetParam().first, GetParam().second});
    ASSERT_TRUE(ReplayToTheEnd());
    ASSERT_EQ(roller->Dices().size(), 2U);
    if (GetParam().ground == Ground::Board)
        ExpectRealSettledThrow();
    else
        EXPECT_EQ(Count("Dice has loaded a previous record"), 1) << "the stand-in path";
    const int values[] = {GetParam().first, GetParam().second};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* die = roller->Dices()[i].gameObject.Get();
        ASSERT_NE(die, nullptr);
        EXPECT_EQ(DiceRoller::CalculateDiceResult(die->transform().GetRotation()), values[i]) << "die " << i;
    }
}

std::vector<PairCase> AllPairs()
{
    std::vector<PairCase> pairs;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            pairs.push_back({a, b});
    for (const Ground ground : {Ground::None, Ground::NoBudget})
        for (const PairCase pair : {PairCase{1, 6}, PairCase{6, 1}, PairCase{3, 3}, PairCase{2, 5}})
            pairs.push_back({pair.first, pair.second, ground});
    return pairs;
}
std::string PairName(const ::testing::TestParamInfo<PairCase>& info)
{
    constexpr std::array<const char*, 3> ground{"", "_standing_in_for_a_fall", "_standing_in_without_budget"};
    return std::to_string(info.param.first) + "_" + std::to_string(info.param.second) +
           ground[static_cast<std::size_t>(info.param.ground)];
}
INSTANTIATE_TEST_SUITE_P(Pairs, AnnouncedPairTest, ::testing::ValuesIn(AllPairs()), PairName);

// A swipe over the roll panel: where it ends (it starts at the panel's middle) and how long it is
// held, so the three speeds in four directions.
struct BoardSwipe {
    Engine::Core::Vector2 to;
    double seconds;
    const char* name;
};
const BoardSwipe boardSwipes[] = {
    {{270, 300}, 0.45, "up_hard"},         {{270, 300}, 0.75, "up"},         {{270, 300}, 0.95, "up_soft"},
    {{120, 280}, 0.45, "up_left_hard"},    {{420, 280}, 0.75, "up_right"},   {{120, 280}, 0.95, "up_left_soft"},
    {{480, 110}, 0.45, "right_hard"},      {{60, 110}, 0.75, "left"},        {{420, 280}, 0.95, "up_right_soft"},
};

std::vector<std::string> LevelNames()
{
    std::vector<std::string> names;
    for (const auto& level : GameCore::Shared::LevelManager::Levels())
        names.push_back(level.LevelName);
    return names;
}

class BoardThrowTest : public DiceRollerScene,
                       public ::testing::WithParamInterface<std::tuple<std::string, BoardSwipe>> {
protected:
    BoardThrowTest() : DiceRollerScene(std::get<0>(GetParam())) {}
};

TEST_P(BoardThrowTest, ASwipeComesToRestInsideTheRollAreaWithinTheBudget)
{
    const BoardSwipe& swipe = std::get<1>(GetParam());
    UsersTurn();
    Match::InjectSwipe({270, 80}, swipe.to, swipe.seconds, [this](double dt) { Frame(dt); });
    ASSERT_FALSE(panel->RollPanelShown()) << "the swipe did not throw";
    for (int i = 0; i < 100 && (roller->Simulating() || !roller->DicesRolled()); ++i)
        Frame(0.1);
    ASSERT_TRUE(roller->DicesRolled());
    EXPECT_EQ(Count("Dice is Fucked Up"), 0) << "a throw ran out of budget";
    ExpectRealSettledThrow();
}

std::string BoardThrowName(const ::testing::TestParamInfo<std::tuple<std::string, BoardSwipe>>& info)
{
    std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
    std::replace_if(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}
INSTANTIATE_TEST_SUITE_P(LevelsAndSwipes, BoardThrowTest,
                         ::testing::Combine(::testing::ValuesIn(LevelNames()), ::testing::ValuesIn(boardSwipes)), BoardThrowName);

TEST_F(DiceRollerTest, IdenticalThrowsGiveIdenticalRecords)
{
    auto simulate = [this] {
        Engine::Core::CosmeticRandom::Seed(11);
        log.Clear();
        roller->RollDices({3, 4});
        EXPECT_TRUE(ReplayToTheEnd());
        ExpectRealSettledThrow();
        std::vector<DiceRoller::Record> records;
        for (const auto& die : roller->Dices())
            records.push_back(die.Record);
        return records;
    };
    const auto first = simulate();
    const auto second = simulate();
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(first.front().empty());
    EXPECT_EQ(first, second);
}

TEST_F(DiceRollerTest, WithASingleDieTheSecondValueIsHidden)
{
    auto settings = GameCore::Shared::GameSettings::Instance();
    settings.RollSingleDice = true;
    GameCore::Shared::GameSettings::SetInstance(settings);
    roller->RollDices({5, std::nullopt});
    ASSERT_TRUE(ReplayToTheEnd());
    ASSERT_EQ(roller->Dices().size(), 1U);
    EXPECT_EQ(DiceRoller::CalculateDiceResult(roller->Dices()[0].gameObject->transform().GetRotation()), 5);
}

TEST_F(DiceRollerTest, AValuePastTheRotationTableHidesItsDieAndIsLogged)
{
    roller->RollDices({7, 0});
    ASSERT_TRUE(ReplayToTheEnd());
    for (const auto& die : roller->Dices())
        EXPECT_FALSE(die.gameObject->ActiveSelf());
    EXPECT_EQ(Count("Dice value out of range"), 2);
}

// ---------------------------------------------------------------- swipe and request

TEST_F(DiceRollerTest, ASwipeOverThePanelThrowsAtItsSpeedAndTheRequestLeavesOnce)
{
    int sent = 0;
    auto heard = controller->ListenerEvents()->OnPlayerAction.Subscribe([&](const std::string&) { ++sent; });
    UsersTurn();
    Swipe(0.75);
    EXPECT_FALSE(panel->RollPanelShown());
    EXPECT_NEAR(roller->swipeSpeed, 5.0f, 0.05f);
    for (int i = 0; i < 80; ++i)
        Frame(0.1); // past the end of the simulation and past the 5 s fallback
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(roller->RequestSent);
}

TEST_F(DiceRollerTest, TheFallbackSendsNothingOnceTheTurnHasPassed)
{
    int sent = 0;
    auto heard = controller->ListenerEvents()->OnPlayerAction.Subscribe([&](const std::string&) { ++sent; });
    auto settings = GameCore::Shared::GameSettings::Instance();
    settings.DiceMaximumSimulationTime = 100; // a long simulation: the fallback comes first
    GameCore::Shared::GameSettings::SetInstance(settings);
    UsersTurn();
    Swipe(0.3);
    controller->CurrentPlayerTurn = 1;
    for (int i = 0; i < 80; ++i)
        Frame(0.1);
    EXPECT_EQ(sent, 0);
}

TEST_F(DiceRollerTest, ASwipeHeldWhenThePanelGoesAwayIsDropped)
{
    UsersTurn();
    Match::DeliverInput(Engine::Platform::PointerEvent{Engine::Platform::PointerEvent::Kind::Down, {270, 80}, 0, true});
    Frame();
    EXPECT_TRUE(roller->SwipeStarted());
    panel->DisableRollButton();
    Frames(10);
    panel->EnableRollButton(Engine::Core::Color::White());
    Frames(90); // past the held-for-a-second rule
    EXPECT_FALSE(roller->Simulating());
    EXPECT_TRUE(roller->Dices().empty()) << "the stale swipe threw";
    EXPECT_TRUE(panel->RollPanelShown());
}

TEST_F(DiceRollerTest, ASwipeDuringAnotherThrowsSimulationWaitsForItsDice)
{
    roller->RollDices({2, 5}); // nobody swiped: a throw of its own is simulated
    ASSERT_TRUE(roller->Simulating());
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> running;
    for (const auto& die : roller->Dices())
        running.push_back(die.gameObject);
    ASSERT_EQ(running.size(), 2U);
    UsersTurn();
    roller->OnSwipeStart({270, 80});
    roller->OnSwipeEnd({300, 300});
    for (const auto& die : running)
        EXPECT_FALSE(!die || die->IsDestroying()) << "the swipe's throw took the running one's dice";
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    // Each throw ends once, settled or with a stand-in record.
    EXPECT_EQ(Count("Dices thrown successfully!") + Count("Dice has loaded a previous record"), 2)
        << "both throws were simulated to their end, one after the other";
    EXPECT_FALSE(roller->Simulating());
}

TEST_F(DiceRollerTest, ANewThrowNeverMeetsTheDiceOfTheLastOne)
{
    roller->RollDices({3, 4});
    ASSERT_TRUE(ReplayToTheEnd());
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> last;
    for (const auto& die : roller->Dices())
        last.push_back(die.gameObject);
    ASSERT_EQ(last.size(), 2U);
    roller->PreSimulate(); // its first steps run now, in this frame, before destruction takes effect
    const unsigned dice = Engine::Core::Layers::Mask(Engine::Core::Layers::Define("Dice1")) |
                          Engine::Core::Layers::Mask(Engine::Core::Layers::Define("Dice2"));
    for (const auto& die : last) {
        ASSERT_TRUE(die);
        std::array<Engine::Physics::Collider*, 4> found{};
        const int n = Engine::Physics::Physics::OverlapBox(die->transform().GetPosition(), {0.2f, 0.2f, 0.2f}, found,
                                                           die->transform().GetRotation(), dice);
        for (int k = 0; k < n; ++k)
            EXPECT_NE(&found[static_cast<std::size_t>(k)]->gameObject(), die.Get()) << "the last throw's die is still in the way";
    }
}

// ---------------------------------------------------------------- budget and cache

TEST_F(DiceRollerTest, TheBudgetIsCountedInStepsOfThePatchedSettings)
{
    auto settings = GameCore::Shared::GameSettings::Instance();
    settings.DiceMaximumSimulationTime = 1; // after the thrower was made
    GameCore::Shared::GameSettings::SetInstance(settings);
    roller->RollDices({1, 2});
    ASSERT_TRUE(ReplayToTheEnd());
    const auto steps = static_cast<std::size_t>(1 / Engine::Physics::Physics::fixedDeltaTime);
    for (const auto& die : roller->Dices())
        EXPECT_LE(die.Record.size(), steps);
}

TEST_F(DiceRollerTest, StandInRecordsAreNotCachedAndNoSuccessIsLogged)
{
    auto settings = GameCore::Shared::GameSettings::Instance();
    settings.DiceMaximumSimulationTime = 0; // no throw can settle
    GameCore::Shared::GameSettings::SetInstance(settings);
    roller->RollDices({4, 4});
    ASSERT_TRUE(ReplayToTheEnd());
    EXPECT_TRUE(DiceRoller::CachedRecords.empty());
    EXPECT_EQ(Count("Dices thrown successfully!"), 0);
    EXPECT_EQ(Count("Dice is Fucked Up"), 4) << "the throw and its three re-rolls";
    EXPECT_EQ(Count("Dice has loaded a previous record"), 1);
}

} // namespace
