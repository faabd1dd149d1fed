#pragma once
// Enumerations of cards, levels and the menu records. They travel as their numbers.

namespace GameCore::Shared::Models {

enum class CardId {
    MineDrop = 1,
    InstantHealth = 2,
    AdditionalDice = 3,
    ExplosiveTank = 4,
    Barricade = 5,
    GemMagnet = 6,
    DefensiveShield = 7,
    RangedShot = 8
};
enum class CardType { Damage = 0, Health = 1, Utility = 2 };
enum class TriggerType { OnCardUse = 0, OnRollDice = 1, OnPlayDice = 2, OnPieceMove = 3 };
enum class GameEnvironments { Desert = 0, Ice = 1 };
enum class DicePlayOrder { FirstThenSecond = 0, SecondThenFirst = 1, UseAlgorithm = 2 };
enum class LootBoxType { Common = 1, Rare = 2, Legendary = 3, Tutorial = 99 };
enum class LootBoxRewardType { Card = 1 };
enum class ShopItemType { LootBox = 0 };

} // namespace GameCore::Shared::Models
