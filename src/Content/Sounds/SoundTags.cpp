/*
 * Maps sound tags to the clips that can play for them and to a volume, in two tables fixed at
 * compile time. Small arrays of clip names come first, and each table row holds a span over one of
 * them instead of a copy. Arrays and tables both have static storage, so the spans handed out by
 * the two accessors, and the spans inside their rows, stay valid for the whole run.
 */
#include "Content/Sounds/SoundTags.h"

#include <array>

namespace Content::Sounds {
namespace {

// Clip sets, named for what they sound like; tags that sound alike share one.
constexpr std::array<std::string_view, 1> Chime{"Chime"};
constexpr std::array<std::string_view, 1> Click{"Click"};
constexpr std::array<std::string_view, 1> Coin{"Coin"};
// The one set with several clips: a row using it carries a span of length 3, the other sets a span
// of length 1.
constexpr std::array<std::string_view, 3> DiceOnRock{"DiceOnRock1", "DiceOnRock2", "DiceOnRock3"};
constexpr std::array<std::string_view, 1> Explosion{"Explosion"};
constexpr std::array<std::string_view, 1> Beep{"Beep"};
constexpr std::array<std::string_view, 1> Fanfare{"Fanfare"};
constexpr std::array<std::string_view, 1> Hit{"Hit"};
constexpr std::array<std::string_view, 1> Horn{"Horn"};
constexpr std::array<std::string_view, 1> Lose{"Lose"};
constexpr std::array<std::string_view, 1> Pop{"Pop"};
constexpr std::array<std::string_view, 1> Propeller{"Propeller"};
constexpr std::array<std::string_view, 1> Radio{"Radio"};
constexpr std::array<std::string_view, 1> Rattle{"Rattle"};
constexpr std::array<std::string_view, 1> Shot{"Shot"};
constexpr std::array<std::string_view, 1> Sparkle{"Sparkle"};
constexpr std::array<std::string_view, 1> Thud{"Thud"};
constexpr std::array<std::string_view, 1> Whoosh{"Whoosh"};
constexpr std::array<std::string_view, 1> Zap{"Zap"};

// The length is deduced, so a row can be added without touching a count. The second field names an
// array above, so a misspelt set fails to compile, while a misspelt tag does not. Volume belongs
// to the row, which lets one clip play at several levels: Chime has 0.6 for Player0, 0.45 for the
// other players and 0.8 for HealthClaim.
constexpr auto Match = std::to_array<SoundTagRecord>({
    {"DiceRollButtonEnabled for Player0", Chime, 0.6f},
    {"DiceRollButtonEnabled for Player1", Chime, 0.45f},
    {"DiceRollButtonEnabled for Player2", Chime, 0.45f},
    {"DiceRollButtonEnabled for Player3", Chime, 0.45f},
    {"DiceRoll", Rattle, 0.9f},
    {"TurnChanged", Pop, 0.5f},
    {"PieceSelectionPanelOpened", Whoosh, 0.6f},
    {"PieceSelectionPanelSelect", Click, 1},
    {"EndWin", Fanfare, 1},
    {"EndLoose", Lose, 1},
    {"ExtraRoundAdded", Sparkle, 0.8f},
    {"PassHorn", Horn, 0.8f},
    {"DiceCollideToRock", DiceOnRock, 0.8f},
    {"CardUse", Zap, 0.8f},
    {"TankEmote", Pop, 0.7f},
    {"TankMove", Thud, 0.35f},
    {"TankExplosion", Explosion, 1},
    {"TankSpawn", Propeller, 0.7f},
    {"SpawnDialogue", Radio, 0.6f},
    {"TankShoot", Shot, 0.9f},
    {"HighlightedTileClick", Click, 1},
    {"ShieldClaim", Zap, 0.9f},
    {"LandMineActivate", Beep, 0.9f},
    {"PrizeBoxDamage", Hit, 0.8f},
    {"DroneLift", Whoosh, 0.7f},
    // The board effects' own tags (SceneLayout.h).
    {"BoxExplosion", Explosion, 0.8f},
    {"TrapExplosion", Explosion, 1},
    {"HealthClaim", Chime, 0.8f},
    {"GemClaim", Coin, 0.5f},
    {"GemShatter", Sparkle, 0.8f},
    {"LevelUp", Fanfare, 0.6f},
    {"TankLanding", Thud, 0.9f},
    {"TankStun", Sparkle, 0.5f},
    {"Confetti", Pop, 0.8f},
    {"DiceSmoke", Whoosh, 0.4f},
    {"BulletHit", Hit, 0.9f},
});

// In the first row the quoted Click is the tag and the bare one is the clip array.
constexpr auto Menu = std::to_array<SoundTagRecord>({
    {"Click", Click, 1},
    {"CoinSpend", Coin, 0.8f},
    {"LootboxOpen", Pop, 1},
    {"LootboxClaim", Sparkle, 1},
    {"CoinClaim", Coin, 0.7f},
});

} // namespace

std::span<const SoundTagRecord> MatchSoundTags() { return Match; }
std::span<const SoundTagRecord> MenuSoundTags() { return Menu; }

} // namespace Content::Sounds
