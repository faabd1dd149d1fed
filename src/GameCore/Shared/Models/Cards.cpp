/*
 * Defines the built-in cards: their table, what each does to the board, and how a computer player
 * rates it. BuildTable pairs every card with an effect and a score function, and the lookups at
 * the end hand out pointers into that one table. An effect changes the board and records round
 * actions for the presentation, so the order of its calls is also the order in which things are
 * shown. Scores only read the board. The effects repeat the check for a missing tank where they
 * need one, rather than relying on a score having been asked first.
 */
#include "GameCore/Shared/Models/Cards.h"

#include "GameCore/Barricade.h"
#include "GameCore/Card.h"
#include "GameCore/Claimables.h"
#include "GameCore/Crystal.h"
#include "GameCore/GameBoard.h"
#include "GameCore/LandMine.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Tile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace GameCore::Shared::Models {

namespace RA = RoundActions;

// Copies the descriptive part of a card into its wire record. The pause, price, value, sending
// flag and the two functions are left out, and the level is 1 for every card.
DTO::CardData CardInstance::GetData() const
{
    DTO::CardData data;
    data.Id = static_cast<int>(Id);
    data.Name = Name;
    data.Type = Type;
    data.Description = Description;
    data.CostMin = CostMinimum;
    data.CostPercent = CostPercentage;
    data.Level = 1;
    data.TriggerType = TriggerType;
    data.UnlockedAtLevel = UnlockedAtLevel;
    return data;
}

namespace {

// ---- helpers shared by the effects and the scores ----

// The tanks on the board other than the player's own, in the board's order of things.
std::vector<std::shared_ptr<Piece>> OtherTanks(const GameBoard& board, const Player& player)
{
    auto others = board.ThingsOfKind<Piece>();
    // Ownership is compared by the player's address, so a tank without a player counts as
    // another's.
    std::erase_if(others, [&player](const std::shared_ptr<Piece>& tank) { return tank->Player == &player; });
    return others;
}

// How far a tank has come over the whole match: its tile plus its seat's laps of the track.
long long Progress(const GameBoard& board, const Piece& tank)
{
    // On a track of 28 tiles, tile 5 after two laps gives 5 + 2 * 28 = 61, which ranks ahead of
    // tile 20 after one lap, 48. A tank without a player counts as having no laps.
    const long long laps = tank.Player != nullptr ? tank.Player->TotalCycles : 0;
    return tank.Index() + laps * board.TileCount();
}

// The ranged shot's target: the other tank furthest ahead, the first in the board's order on a tie.
std::shared_ptr<Piece> LeadingOtherTank(const GameBoard& board, const Player& player)
{
    std::shared_ptr<Piece> leader;
    // Starting from the lowest value lets the first tank win whatever its progress; the strict
    // comparison below then keeps the earlier tank on a tie. With no other tank the result stays
    // null.
    long long best = std::numeric_limits<long long>::min();
    for (const auto& tank : OtherTanks(board, player)) {
        const long long progress = Progress(board, *tank);
        if (progress > best) {
            best = progress;
            leader = tank;
        }
    }
    return leader;
}

// 2 for each of the four tiles behind the tank (wrapping from tile 0 to the last tile) on which
// another seat's tank stands.
int TanksBehindScore(const GameBoard& board, const Player& player)
{
    int score = 0;
    const auto others = OtherTanks(board, player);
    for (int back = 1; back <= 4; ++back) {
        // From tile 1 of 28 the four tiles are 0, 27, 26 and 25. The index is widened and may go
        // negative before it is wrapped.
        const int tile = board.WrapTileIndex(static_cast<long long>(player.Piece->Index()) - back);
        // Two tanks on one tile count once, so the score lies between 0 and 8.
        const bool taken = std::any_of(others.begin(), others.end(),
                                       [tile](const std::shared_ptr<Piece>& tank) { return tank->Index() == tile; });
        if (taken)
            score += 2;
    }
    return score;
}

// ---- effects ----

// The mine and the barricade go where the tank stood when the card was used, even when the tank
// was destroyed before its first move.
void MineDropEffect(GameBoard& board, Player& player, Card& card)
{
    Tile& tile = board.TileAt(card.UsePieceIndex);
    auto mine = std::make_shared<LandMine>(board, tile, player.Index);
    board.AddThing(mine);
    RA::SpawnTrapData spawn;
    spawn.TileIndex = tile.Index();
    spawn.Trap = mine->GetData();
    // The spawn is recorded before the mine can be set off below, so that the mine appears before
    // anything its explosion records.
    board.AddRoundAction(std::move(spawn));
    // A crystal or barricade already standing there sets it off at once.
    for (const auto& damageable : board.Damageables()) {
        if (damageable->Index() != tile.Index())
            continue;
        if (std::dynamic_pointer_cast<Crystal>(damageable) || std::dynamic_pointer_cast<Barricade>(damageable)) {
            mine->OnDamageableEnter(*damageable);
            // One trigger is enough for the mine, and leaving at once means the loop does not go
            // on over the damageables after the explosion may have changed them.
            break;
        }
    }
}

// Walks forward tile by tile from the user's tank to the first thing in the way, adding up the
// travel time as it goes, then records the drive and applies the damage. The damage comes last so
// that its own actions follow the drive.
void ExplosiveTankEffect(GameBoard& board, Player& player, Card& card)
{
    const std::shared_ptr<Piece> own = player.Piece;
    if (!own)
        return;
    const auto& fast = board.GameSettings->Tanks.FastTank;
    const int start = own->Index();
    int at = start;
    // No real step equals (0, 0), so the first step always includes a turn. With the default fast
    // tank times at multiplier 0.58, three tiles in a straight line take 3 * 0.232 + 0.174 = 0.87.
    XY direction(0, 0);
    float travel = 0;
    std::shared_ptr<IDamageable> target;
    int targetTile = start;
    // The user's own tank ends the search after one lap at the latest.
    for (int steps = 0; steps < board.TileCount() && !target; ++steps) {
        const int next = board.WrapTileIndex(static_cast<long long>(at) + 1);
        const XY step = board.TileAt(next).Position - board.TileAt(at).Position;
        travel += fast.MovementDuration;
        if (step != direction)
            travel += fast.TankRotationDuration;
        direction = step;
        // On a shared tile a tank is hit before a barricade, and a barricade before a crystal. The
        // seats include the user's own.
        for (const auto& seat : board.Players) {
            if (seat->Piece && seat->Piece->Index() == next) {
                target = seat->Piece;
                break;
            }
        }
        if (!target)
            target = board.FirstThingOn<Barricade>(next);
        if (!target)
            target = board.FirstThingOn<Crystal>(next);
        targetTile = next;
        at = next;
    }
    if (!target)
        return;

    RA::WaitData wait;
    wait.WaitTime = 1;
    board.AddRoundAction(std::move(wait));
    RA::SpawnExplosiveTankData spawn;
    spawn.WaitTime = travel;
    spawn.StartIndex = start;
    spawn.TargetIndex = targetTile;
    board.AddRoundAction(std::move(spawn));
    // The pause depends on the distance, so the table lists 0 for this card and the effect sets
    // it: a travel time of 0.87 gives 2.87.
    card.UsePauseTime = travel + 2.0f;
    // An explosion has no shooter: nobody is named destroyer and nobody claims a crystal's gems. When
    // it comes round to the user's own tank and destroys it, the user still waits out the round.
    target->OnDamage(5, nullptr);
}

void RangedShotEffect(GameBoard& board, Player& player, Card&)
{
    const std::shared_ptr<Piece> own = player.Piece;
    const std::shared_ptr<Piece> target = LeadingOtherTank(board, player);
    // Both are checked before anything is recorded, so without a shooter or a target no scope is
    // shown.
    if (!own || !target)
        return;
    // The scope on the target and the wait of 2 are recorded ahead of the shot, which puts them
    // before it in the round.
    RA::RangedShotScopeData scope;
    scope.PlayerIndex = target->Player->Index;
    board.AddRoundAction(std::move(scope));
    RA::WaitData wait;
    wait.WaitTime = 2;
    board.AddRoundAction(std::move(wait));
    own->Shoot(*target, 1);
}

void InstantHealthEffect(GameBoard& board, Player& player, Card&)
{
    const std::shared_ptr<Piece> own = player.Piece;
    if (!own)
        return;
    Tile& tile = board.TileAt(own->Index());
    // Made on the tank's tile but never laid there: the tank takes it at once.
    auto item = MakeItem<Health>(board, tile);
    RA::ClaimablesDroppedData dropped;
    dropped.TileIndex = tile.Index();
    dropped.Claimables.push_back(item->GetData());
    // The drop is recorded before the claim, so the item is shown on the tile before the tank
    // takes it.
    board.AddRoundAction(std::move(dropped));
    own->ClaimItems({item});
    board.SendRoundActions();
}

void DefensiveShieldEffect(GameBoard& board, Player& player, Card&)
{
    if (!player.Piece)
        return;
    player.Piece->ActivateShield();
    board.SendRoundActions();
}

void AdditionalDiceEffect(GameBoard& board, Player& player, Card&) { board.AddExtraRound(player, 1); }

void BarricadeEffect(GameBoard& board, Player&, Card& card)
{
    // Uses the tile remembered at the time of use, not the tank's present one; this card is
    // triggered by the tank's move.
    Tile& tile = board.TileAt(card.UsePieceIndex);
    auto barricade = std::make_shared<Barricade>(board, tile);
    board.AddThing(barricade);
    RA::SpawnBarricadeData spawn;
    spawn.Barricade = barricade->GetData();
    // As with the mine, the spawn is recorded before a trap on the tile can react to the
    // barricade.
    board.AddRoundAction(std::move(spawn));
    // A mine already lying there goes off on it (and its 1 damage destroys it).
    if (const auto trap = board.FirstThingOn<ITrap>(tile.Index()))
        trap->OnDamageableEnter(*barricade);
}

// Collects the gems of every tile for the user's tank, one claim call per tile that has any, then
// shortens the waits of the resulting claim records. Items of other kinds stay where they are.
void GemMagnetEffect(GameBoard& board, Player& player, Card&)
{
    const std::shared_ptr<Piece> own = player.Piece;
    if (!own)
        return;
    RA::UseGemMagnetData magnet;
    magnet.WaitTime = 1;
    magnet.PlayerIndex = player.Index;
    board.AddRoundAction(std::move(magnet));
    for (const auto& tile : board.Tiles()) {
        std::vector<std::shared_ptr<IClaimable>> gems;
        // Iterates over a copy, because RemoveClaimable changes the tile's own list during the
        // loop. The copy and the gems list also keep each removed item alive until it is claimed.
        for (const auto& item : std::vector(tile->Claimables)) {
            const auto* typed = dynamic_cast<const ClaimableItem*>(item.get());
            if (typed != nullptr && typed->Type() == ClaimableType::Gem) {
                gems.push_back(item);
                tile->RemoveClaimable(*item);
            }
        }
        if (!gems.empty())
            own->ClaimItems(gems);
    }
    // All claims are shown together, followed by one claim wait.
    float longest = 0;
    RA::PieceClaimData* last = nullptr;
    // Waits of 0.5, 0.8 and 0.5 become 0, 0 and 0.8, so the round waits for the longest claim
    // instead of their sum. The scan covers all claim records now in the board's list, not just
    // those added by this card.
    for (const auto& record : board.RoundActions) {
        if (auto* claim = RA::As<RA::PieceClaimData>(*record)) {
            longest = std::max(longest, claim->WaitTime);
            claim->WaitTime = 0;
            last = claim;
        }
    }
    // With no claim recorded there is nothing to wait for, and the pointer is still null.
    if (last != nullptr)
        last->WaitTime = longest;
}

// ---- usefulness scores ----

int MineDropScore(GameBoard& board, Player& player)
{
    if (!player.Piece)
        return -1;
    const int own = player.Piece->Index();
    // A barricade here would set the mine off as soon as it was laid.
    if (board.FirstThingOn<Barricade>(own))
        return -1;
    const auto others = OtherTanks(board, player);
    const auto behind = std::count_if(others.begin(), others.end(),
                                      [own](const std::shared_ptr<Piece>& tank) { return tank->Index() < own; });
    return static_cast<int>(behind) + board.PassedRoundsCount;
}

int ExplosiveTankScore(GameBoard& board, Player& player)
{
    if (!player.Piece)
        return -1;
    const int own = player.Piece->Index();
    std::shared_ptr<Piece> nearestAhead;
    // Keeps the lowest tile number above the user's own. The comparison does not wrap, so from
    // tile 26 a tank on tile 1 is not considered ahead.
    for (const auto& tank : OtherTanks(board, player))
        if (tank->Index() > own && (!nearestAhead || tank->Index() < nearestAhead->Index()))
            nearestAhead = tank;
    if (!nearestAhead)
        return -1;
    // The explosion deals 5 damage, but a tank with less than 3 health is rated as the more urgent
    // target.
    return nearestAhead->Health() < 3 ? 4 : 1;
}

int RangedShotScore(GameBoard& board, Player& player)
{
    if (!player.Piece)
        return -1;
    const auto target = LeadingOtherTank(board, player);
    if (!target)
        return -1;
    // A leader with 1 health and more gems than the user is tested first, so it scores 2 even when
    // the lap rule below would give 3.
    if (target->Health() == 1 && player.Piece->Gems < target->Gems)
        return 2;
    // True once the leader is on its last lap: with 3 laps to go and no extra ones, from 2
    // completed laps onwards. A level without a lap count skips the rule.
    if (board.Level->TotalCycles.has_value() &&
        target->Player->TotalCycles >= *board.Level->TotalCycles + board.ExtraTargetCycles - 1)
        return 3;
    return -1;
}

// Used by both the health and the shield card. One health left is tested first, so it gives 4 even
// to a tank whose maximum is 1; a tank at full health above 1 gives -1.
int HealingScore(GameBoard&, Player& player)
{
    if (!player.Piece)
        return -1;
    if (player.Piece->Health() == 1)
        return 4;
    if (player.Piece->Health() < player.Piece->MaxHealth())
        return 2;
    return -1;
}

int AdditionalDiceScore(GameBoard& board, Player& player)
{
    if (!player.Piece || player.Piece->Gems <= 10)
        return -1;
    // With nobody close behind this is -1, so the card is not used; one occupied tile gives 1 and
    // four give 7.
    return -1 + TanksBehindScore(board, player);
}

int BarricadeScore(GameBoard& board, Player& player)
{
    if (!player.Piece)
        return -1;
    // From the last tile, the barricade stands just before the wrap to tile 0, and this is rated 4
    // whoever is behind.
    if (player.Piece->Index() == board.TileCount() - 1)
        return 4;
    return -1 + TanksBehindScore(board, player);
}

// Counts gem items, not their worth, over the whole board. Fifteen items give -1 and sixteen give
// 4.
int GemMagnetScore(GameBoard& board, Player&)
{
    int gems = 0;
    for (const auto& tile : board.Tiles())
        for (const auto& item : tile->Claimables) {
            const auto* typed = dynamic_cast<const ClaimableItem*>(item.get());
            if (typed != nullptr && typed->Type() == ClaimableType::Gem)
                ++gems;
        }
    return gems >= 16 ? 4 : -1;
}

// Builds one table row from positional arguments. The two costs and the last three integers are
// easy to swap without the compiler objecting, so check their order when adding a card.
CardInstance Entry(CardId id, CardType type, const char* name, int costMinimum, int costPercentage,
                   const char* description, Models::TriggerType trigger, float pause, bool sendOnActivate,
                   int unlockedAtLevel, int price, int value,
                   std::function<void(GameBoard&, Player&, Card&)> effect,
                   std::function<int(GameBoard&, Player&)> score)
{
    CardInstance card;
    card.Id = id;
    card.Type = type;
    card.Name = name;
    card.CostMinimum = costMinimum;
    card.CostPercentage = costPercentage;
    card.Description = description;
    card.TriggerType = trigger;
    card.PauseTimeOnUse = pause;
    card.SendRoundActionsOnActivate = sendOnActivate;
    card.UnlockedAtLevel = unlockedAtLevel;
    card.Price = price;
    card.Value = value;
    card.OnActivate = std::move(effect);
    card.GetUseScore = std::move(score);
    return card;
}

// The row order is what AllCards and GetCategoryCards return. The two cards triggered by a move,
// the mine and the barricade, do not ask for their actions to be sent on activation; the other six
// do.
std::vector<CardInstance> BuildTable()
{
    using enum CardType;
    using enum Models::TriggerType;
    std::vector<CardInstance> table;
    table.push_back(Entry(CardId::MineDrop, Damage, "مین گذار", 10, 25,
                          "پس از اولین حرکت، یک مین در مکان فعلی تانک قرار میدهد.", OnPieceMove, 1, false, 1,
                          100, 8, MineDropEffect, MineDropScore));
    table.push_back(Entry(CardId::ExplosiveTank, Damage, "تانک انتحاری", 20, 70,
                          "یک تانک انتحاری از موقعیت تانک شما شروع به حرکت میکند و اولین چیزی که به آن برخورد "
                          "کند را نابود میکند.",
                          OnCardUse, 0, true, 20, 2000, 50, ExplosiveTankEffect, ExplosiveTankScore));
    table.push_back(Entry(CardId::RangedShot, Damage, "شلیک از دور", 16, 40,
                          "تانک شما به نزدیک ترین بازیکن به پایان بازی شلیک میکند و یک ضربه وارد میکند.",
                          OnCardUse, 3, true, 4, 1000, 44, RangedShotEffect, RangedShotScore));
    table.push_back(Entry(CardId::InstantHealth, Health, "جان سریع", 8, 20, "یک جان به تانک اضافه میکند.",
                          OnCardUse, 1, true, 1, 75, 12, InstantHealthEffect, HealingScore));
    table.push_back(Entry(CardId::DefensiveShield, Health, "سپر دفاعی", 25, 65,
                          "یک لایه دفاعی فعال میکند که جلوی یک ضربه از دشمن را میگیرد.", OnCardUse, 2, true, 10,
                          800, 82, DefensiveShieldEffect, HealingScore));
    table.push_back(Entry(CardId::AdditionalDice, Utility, "تاس اضافه", 25, 60,
                          "به شما اجازه میدهد یک نوبت دیگر پس از نوبت فعلی بازی کنید.", OnCardUse, 1, true, 15, 1500,
                          17, AdditionalDiceEffect, AdditionalDiceScore));
    table.push_back(Entry(CardId::Barricade, Utility, "راه بند", 15, 35,
                          "پس از اولین حرکت، یک مانع در مکان فعلی تانک قرار میدهد. این مانع حرکت اولین بازیکنی که "
                          "به آن برسد را متوقف میکند.",
                          OnPieceMove, 1, false, 1, 120, 66, BarricadeEffect, BarricadeScore));
    table.push_back(Entry(CardId::GemMagnet, Utility, "الماس ربا", 15, 40,
                          "تمام الماس های ریخته شده روی خانه ها را جمع میکند.", OnCardUse, 3.6f, true, 6, 250, 75,
                          GemMagnetEffect, GemMagnetScore));
    return table;
}

} // namespace

const std::vector<CardInstance>& Cards::AllCards()
{
    // The table is built on first use and never modified, which is what keeps the pointers from
    // FindCard and GetCategoryCards valid for the rest of the run.
    static const std::vector<CardInstance> table = BuildTable();
    return table;
}

// Returns null for an id without a row, so callers have to test the result.
const CardInstance* Cards::FindCard(CardId cardId)
{
    for (const auto& card : AllCards())
        if (card.Id == cardId)
            return &card;
    return nullptr;
}

// The vector is the caller's own, but its pointers lead into the shared table. It is empty when no
// card has the type.
std::vector<const CardInstance*> Cards::GetCategoryCards(CardType type)
{
    std::vector<const CardInstance*> found;
    for (const auto& card : AllCards())
        if (card.Type == type)
            found.push_back(&card);
    return found;
}

} // namespace GameCore::Shared::Models
