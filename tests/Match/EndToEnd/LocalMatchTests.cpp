// Local matches of four computer players on the real game scene, on every level, to the end:
// after each round has played (its put-off steps included), the board's views stand where the
// rules put the things: each tank's tile and the tile it stands on; the prizes, mines,
// barricades and items on each tile. No action of any round fails.
#include "Match/Support/MatchSceneFixture.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "GameCore/Shared/GameSettings.h"
#include "Link/ClientData.h"
#include "Link/Managers/ClientEventManager.h"
#include "GameCore/Barricade.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Tile.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Traps/TrapView.h"

#include <deque>
#include <map>
#include <ostream>
#include <set>

namespace {

using namespace Testing;

// Where things stand, by tile: the same picture read from the rules and from the views.
struct BoardPicture {
    // Both values are compared, so a view that reports the right tile but is attached to another
    // one still counts as a mismatch; -1 means no tile.
    struct Tank {
        int index = -1;
        int currentTile = -1;
        friend bool operator==(const Tank&, const Tank&) = default;
    };
    // Ids are kept in sets, so the order in which the rules and the views list things on a tile
    // does not matter.
    struct Things {
        std::set<int> prizes, mines, barricades, claimables;
        friend bool operator==(const Things&, const Things&) = default;
    };
    // A seat without a tank gets no entry, so a tank present on one side only makes the pictures
    // unequal.
    std::map<int, Tank> tanks; // by seat
    std::map<int, Things> tiles;
    friend bool operator==(const BoardPicture&, const BoardPicture&) = default;
};

std::ostream& operator<<(std::ostream& out, const std::set<int>& ids)
{
    out << "{";
    for (int id : ids)
        out << id << " ";
    return out << "}";
}
std::ostream& operator<<(std::ostream& out, const BoardPicture& picture)
{
    for (const auto& [seat, tank] : picture.tanks)
        out << "seat " << seat << ": tile " << tank.index << " (stands on " << tank.currentTile << ")\n";
    for (const auto& [tile, things] : picture.tiles)
        out << "tile " << tile << ": prizes " << things.prizes << "mines " << things.mines << "barricades "
            << things.barricades << "items " << things.claimables << "\n";
    return out;
}

// Copies the ids and tile indexes out of the board, so the picture keeps this moment while later
// rounds move things on.
BoardPicture RulesPicture(const GameCore::GameBoard& board)
{
    BoardPicture picture;
    // The rules hold one position per tank, so it fills both fields: the view's tile and the tile
    // it stands on must each equal it.
    for (const auto& player : board.Players)
        if (player->Piece)
            picture.tanks[player->Index] = {player->Piece->Index(), player->Piece->Index()};
    for (const auto& tile : board.Tiles())
        for (const auto& item : tile->Claimables)
            picture.tiles[tile->Index()].claimables.insert(item->Id());
    for (const auto& prize : board.Prizes())
        picture.tiles[prize->Index()].prizes.insert(prize->Id());
    for (const auto& trap : board.Traps())
        picture.tiles[trap->Index()].mines.insert(trap->Id());
    for (const auto& barricade : board.ThingsOfKind<GameCore::Barricade>())
        picture.tiles[barricade->Index()].barricades.insert(barricade->Id());
    std::erase_if(picture.tiles, [](const auto& entry) { return entry.second == BoardPicture::Things{}; });
    return picture;
}

// Adds the item's id and then, by recursion, those of the items it carries at any depth, so nested
// views are counted on the tile of the outermost one. Empty slots are skipped.
void AddClaimable(std::set<int>& ids, const Views::ClaimableView& item)
{
    ids.insert(item.Id());
    for (const auto& carried : item.ChildClaimables)
        if (carried)
            AddClaimable(ids, *carried);
}

BoardPicture ViewsPicture(const Managers::GameViewManager& controller)
{
    BoardPicture picture;
    // Seats that are empty or have no tank view are left out, as the rules' picture leaves out
    // players without a piece.
    for (const auto& seat : controller.Players)
        if (const Views::TankView* tank = seat ? seat->Piece.Get() : nullptr)
            picture.tanks[seat->Index] = {tank->Index(), tank->CurrentTile ? tank->CurrentTile->Index() : -1};
    for (Views::TileView* tile : Managers::ObjectManager::Tiles()) {
        // This makes an entry even for a bare tile; the erase at the end drops those, since the
        // rules' picture has none and the maps would otherwise differ.
        auto& things = picture.tiles[tile->Index()];
        for (const auto& prize : tile->Prizes)
            if (prize)
                things.prizes.insert(prize->Id());
        for (const auto& trap : tile->Traps)
            if (trap)
                things.mines.insert(trap->Id());
        for (const auto& item : tile->Claimables)
            if (item)
                AddClaimable(things.claimables, *item);
    }
    // Barricades are picked by type from all the things and placed by the index each one reports,
    // not through a list on the tile.
    for (auto* thing : Managers::ObjectManager::Things())
        if (const auto* barricade = dynamic_cast<const Views::Cards::BarricadeView*>(thing))
            picture.tiles[barricade->Index()].barricades.insert(barricade->Id());
    std::erase_if(picture.tiles, [](const auto& entry) { return entry.second == BoardPicture::Things{}; });
    return picture;
}

struct LevelCase {
    std::size_t level;
};
// GoogleTest calls this to print the parameter, so a failure names the level rather than showing
// raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << GameCore::Shared::LevelManager::Levels().at(c.level).LevelName; }

class LocalMatchTest : public MatchSceneFixture, public ::testing::WithParamInterface<LevelCase> {
protected:
    // A round that has started but not finished playing. The rules' picture is taken at the start,
    // when the board already holds the outcome, and waits here for the views to catch up.
    struct PendingRound {
        GameCore::Shared::RoundActionTexts texts;
        BoardPicture rules;
        // Counts from 1 and equals roundsStarted only until a later round starts.
        std::size_t serial = 0;
    };

    LocalMatchTest()
    {
        // Only the errors are kept: a whole match logs many thousand lines.
        previousSink = Engine::Core::Log::SetSink([this](Engine::Core::LogLevel level, std::string_view text) {
            if (level == Engine::Core::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    // The sink captures this object and writes to its error list, so the earlier sink must be back
    // before the members are destroyed.
    ~LocalMatchTest() override { Engine::Core::Log::SetSink(previousSink); }

    // Call this before the game is created, so that the first round is heard too. One handler
    // records each round's start, the other pairs its end with that record by equal texts.
    void Watch()
    {
        auto* hub = controller->ListenerEvents();
        // After the controller's own handler: its round is already playing.
        started = hub->OnRoundPlayed.Subscribe([this](const GameCore::Shared::RoundActionTexts& texts) {
            // The end of this round was heard before its start and has been dealt with. One entry
            // is used up; pushing the round as pending would leave it waiting for an end that has
            // already come.
            if (const auto inside = std::find(playedInside.begin(), playedInside.end(), texts); inside != playedInside.end()) {
                playedInside.erase(inside);
                return;
            }
            pending.push_back({texts, RulesPicture(*controller->GameBoard()), ++roundsStarted});
        });
        played = controller->OnRoundActionsPlayed.Subscribe([this](const GameCore::Shared::RoundActionTexts& texts) {
            const auto round = std::find_if(pending.begin(), pending.end(), [&](const PendingRound& p) { return p.texts == texts; });
            if (round == pending.end()) {
                // Played out inside its own event, before the watcher heard of it: the board is as
                // the event left it.
                ++roundsStarted;
                // No picture was taken at a start, so the board is read now, and only when no
                // other round is still playing.
                if (pending.empty())
                    Compare(RulesPicture(*controller->GameBoard()), roundsStarted);
                playedInside.push_back(texts);
                return;
            }
            // Rounds that overlap change the board under each other: compare only a round that
            // played alone to its end.
            if (round->serial == roundsStarted && pending.size() == 1)
                Compare(round->rules, round->serial);

            // The round goes whether it was compared or not. Say rounds 1 and 2 overlap: if 1 ends
            // first it is skipped, because roundsStarted is 2, and 2 is compared once it is alone.
            // If 2 ends first, two are pending and it is skipped, and then 1 is skipped by its
            // serial.
            pending.erase(round);
        });
    }

    // A mismatch is reported without stopping the match, so later rounds are still compared; the
    // count includes rounds that differ.
    void Compare(const BoardPicture& rules, std::size_t serial)
    {
        ++roundsCompared;
        EXPECT_EQ(ViewsPicture(*controller), rules) << "after round " << serial;
    }

    std::vector<std::string> errors;
    std::deque<PendingRound> pending;
    std::vector<GameCore::Shared::RoundActionTexts> playedInside;
    std::size_t roundsStarted = 0;
    std::size_t roundsCompared = 0;

private:
    Engine::Core::LogSink previousSink;
    // Declared after the lists their handlers use, so both subscriptions are destroyed before
    // those lists.
    Engine::Core::Subscription started;
    Engine::Core::Subscription played;
};

TEST_P(LocalMatchTest, FourComputerPlayersPlayToTheEndAndTheViewsFollowTheRules)
{
    const auto& level = GameCore::Shared::LevelManager::Levels().at(GetParam().level);
    // Repeatable matches: the rules' draws and the views' alike.
    const std::uint64_t seed = 20260 + GetParam().level;
    // The source must be installed before the game is created, or the first draws would not come
    // from the seed. Level index 3, for example, plays with seed 20263.
    Engine::Core::SeededRandomSource rules(seed);
    Engine::Core::ScopedRandomSource installed(rules);
    Engine::Core::CosmeticRandom::Seed(seed);
    Watch();
    controller->CreateOfflineGame(level, 0, 4);
    ASSERT_TRUE(controller->GameBoard());

    // The end of the game alone is not enough: rounds may still be playing on the views, and
    // stopping then would leave them pending and uncompared.
    const bool ended = PlayFast([&] { return controller->isEnded && controller->RunningRoundPlayers() == 0; }, 4 * 3600);
    ASSERT_TRUE(ended) << "the match did not end";
    // Overlapping rounds are skipped, so without this floor a match with hardly any comparison
    // would pass.
    EXPECT_GT(roundsCompared, 10U) << "of " << roundsStarted << " rounds";
    RecordProperty("RoundsCompared", std::to_string(roundsCompared) + " of " + std::to_string(roundsStarted));
    // Each round recorded at its start must also have reported its end.
    EXPECT_TRUE(pending.empty());
    // Only errors with this text are counted, so it must match the logged wording letter for
    // letter, spelling included; otherwise the count stays at zero.
    const auto roundErrors = std::count_if(errors.begin(), errors.end(), [](const std::string& text) {
        return text.find("An error occured while doing one of the actions.") != std::string::npos;
    });
    EXPECT_EQ(roundErrors, 0) << (errors.empty() ? std::string() : errors.front());
    for (const auto& seat : controller->Players)
        EXPECT_FALSE(seat && seat->UnderControl) << "no seat of a match of computer players is the user's";
    EXPECT_EQ(ClientData::InGameIndex, -1);
}

// Builds one case per level from the level list itself, so a level added there is played without a
// change here.
std::vector<LevelCase> AllLevels()
{
    std::vector<LevelCase> cases;
    for (std::size_t i = 0; i < GameCore::Shared::LevelManager::Levels().size(); ++i)
        cases.push_back({i});
    return cases;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "SMALL Comet" becomes "SMALLComet". Two levels that differ only in spaces or punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Levels, LocalMatchTest, ::testing::ValuesIn(AllLevels()), [](const auto& info) {
    std::string name = GameCore::Shared::LevelManager::Levels().at(info.param.level).LevelName;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

} // namespace
