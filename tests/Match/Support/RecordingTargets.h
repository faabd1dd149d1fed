#pragma once
// Stand-ins for the parts of the game scene that later work provides: each records its calls as
// text ("Hud.SetTurn(2)") in one shared list, so a test sees what ran, with what and in which
// order. All of them take their slots while the RecordingTargets object lives.

#include "GameCore/Shared/DTO/MatchRecords.h"
#include "Match/Targets/CardHand.h"
#include "Match/Targets/ClickHandling.h"
#include "Match/Targets/Dice.h"
#include "Match/Targets/EndScreen.h"
#include "Match/Targets/HeadsUpDisplay.h"
#include "Match/Targets/Tutorial.h"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using Calls = std::vector<std::string>;

// Numbers as the calls show them: shortest form, no trailing zeros.
inline std::string Text(float value)
{
    // Default stream formatting keeps six significant digits: 1.5f gives "1.5", 2.0f gives "2"
    // just as the int 2 would, and 1234567.0f gives "1.23457e+06".
    std::ostringstream out;
    out << value;
    return out.str();
}
inline std::string Text(int value) { return std::to_string(value); }
// Without this overload a bool would be promoted to int and show as 1 or 0.
inline std::string Text(bool value) { return value ? "True" : "False"; }
// Text arguments must arrive as std::string: a bare literal would pick the bool overload, because
// pointer to bool is a standard conversion and std::string a user-defined one.
inline std::string Text(const std::string& value) { return value; }
// An empty optional stays distinct from zero: "none" against "0".
inline std::string Text(const std::optional<int>& value) { return value ? std::to_string(*value) : "none"; }
inline std::string Text(Engine::Core::Color c)
{
    return "rgb(" + Text(c.r) + "," + Text(c.g) + "," + Text(c.b) + ")";
}
inline std::string Text(const std::vector<std::string>& items)
{
    std::string out = "[";
    // Items are joined without quotes or spaces: {"a", "b"} gives "[a,b]" and an empty list "[]".
    // An item that itself holds a comma can't be told from two items.
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ",") + items[i];
    return out + "]";
}
inline std::string Text(const std::vector<int>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ",") + std::to_string(items[i]);
    return out + "]";
}

// A new Text overload has to be declared above this template. For int, float or std types,
// argument-dependent lookup does not search Testing, so a later overload would not be found.
template <class... Args>
std::string Call(const std::string& name, const Args&... args)
{
    std::string out = name + "(";
    // The comma fold runs left to right, so this flag drops the separator before the first
    // argument only: name "Hud.OnPieceTurn" with 1 and 2 gives "Hud.OnPieceTurn(1, 2)", and no
    // arguments give "()".
    bool first = true;
    ((out += (first ? "" : ", ") + Text(args), first = false), ...);
    return out + ")";
}

class Recorder {
public:
    explicit Recorder(Calls& calls) : calls(&calls) {}

    // When set, every call of this stand-in throws after it is recorded.
    bool fail = false;

protected:
    template <class... Args>
    void Record(const std::string& name, const Args&... args)
    {
        // The line goes in before the throw, so a test of a failing target still sees the attempt:
        // SetTurn(2) with fail set leaves "Hud.SetTurn(2)" and then throws "Hud.SetTurn failed".
        calls->push_back(Call(name, args...));
        if (fail)
            throw std::runtime_error(name + " failed");
    }

private:
    Calls* calls;
};

class RecordingHud final : public Match::Targets::IHeadsUpDisplay, public Recorder {
public:
    using Recorder::Recorder;
    void Initialize(const std::vector<Managers::PlayerViewManager*>& players, int cycles, int tiles) override
    {
        // Only the number of players is recorded and the pointers are never followed. The cast is
        // needed because size_t converts equally well to int, float and bool, which makes the Text
        // call ambiguous.
        Record("Hud.Initialize", static_cast<int>(players.size()), cycles, tiles);
    }
    void ShowChat(int p, const std::string& m, float d) override { Record("Hud.ShowChat", p, m, d); }
    void SetTurn(int p) override { Record("Hud.SetTurn", p); }
    void OnPieceTurn(int p, int c) override { Record("Hud.OnPieceTurn", p, c); }
    void UpdateProgressBar(const std::vector<int>& positions) override { Record("Hud.UpdateProgressBar", positions); }
    void AddExtraCycle() override { Record("Hud.AddExtraCycle"); }
    void TimerStart(float t) override { Record("Hud.TimerStart", t); }
    void TimerAddPauseTime(float t) override { Record("Hud.TimerAddPauseTime", t); }
    void TimerStopSound() override { Record("Hud.TimerStopSound"); }
    void SetChatMenActive(bool s) override { Record("Hud.SetChatMenActive", s); }
    void SetTankSelectionPanel(bool s) override { Record("Hud.SetTankSelectionPanel", s); }
    void SetTankType(int p, std::optional<GameCore::Shared::PieceType> t) override
    {
        // The piece type shows as its enum number, and a missing one as "none": player 0 with type
        // value 1 gives "Hud.SetTankType(0, 1)".
        Record("Hud.SetTankType", p, t ? std::optional<int>(static_cast<int>(*t)) : std::nullopt);
    }
    void UpdateGems(int p, int g) override { Record("Hud.UpdateGems", p, g); }
    void UpdateGemsMultiplier(int p, float m) override { Record("Hud.UpdateGemsMultiplier", p, m); }
    void UpdateHealth(int p, int h) override { Record("Hud.UpdateHealth", p, h); }
    void SetMaxHealth(int p, int h) override { Record("Hud.SetMaxHealth", p, h); }
    void SetNoSignal(bool s) override { Record("Hud.SetNoSignal", s); }
    void SetSkipTurnButtonActive(bool s) override { Record("Hud.SetSkipTurnButtonActive", s); }
    void SetChatItems(const std::vector<std::string>& t, const std::vector<std::string>& s) override
    {
        Record("Hud.SetChatItems", t, s);
    }
    void EnableSkipTutorialButton() override { Record("Hud.EnableSkipTutorialButton"); }
};

class RecordingDiceManager final : public Match::Targets::IDiceManager, public Recorder {
public:
    using Recorder::Recorder;
    void EnableRollButton(Engine::Core::Color color) override { Record("Dice.EnableRollButton", color); }
    void DisableRollButton() override { Record("Dice.DisableRollButton"); }
    // A die without a given value reads "none": RollDice(3, std::nullopt) gives "Dice.RollDice(3,
    // none)".
    void RollDice(std::optional<int> a, std::optional<int> b) override { Record("Dice.RollDice", a, b); }
};

class RecordingDiceRoller final : public Match::Targets::IDiceRoller, public Recorder {
public:
    using Recorder::Recorder;
    void HideDices() override { Record("DiceRoller.HideDices"); }
    void DisableDiceFlashing(int index) override { Record("DiceRoller.DisableDiceFlashing", index); }
};

class RecordingCardManager final : public Match::Targets::ICardManager, public Recorder {
public:
    using Recorder::Recorder;
    void CreateCard(const GameCore::Shared::DTO::CardData& card, bool isMine) override
    {
        // Of the card only Id is kept, so cards that differ in other fields read the same.
        Record("Cards.CreateCard", card.Id, isMine);
    }
    void OnCardUsed(int p, const GameCore::Shared::DTO::CardData& card, int cost) override
    {
        Record("Cards.OnCardUsed", p, card.Id, cost);
    }
    void EnableCards() override { Record("Cards.EnableCards"); }
    void DisableCards() override { Record("Cards.DisableCards"); }
    void DestroyUsedCards() override { Record("Cards.DestroyUsedCards"); }
    void UpdateCardsCost(int gems) override { Record("Cards.UpdateCardsCost", gems); }
};

class RecordingClickManager final : public Match::Targets::IClickManager, public Recorder {
public:
    using Recorder::Recorder;
    void EnableClickDetection() override { Record("Clicks.EnableClickDetection"); }
    void DisableClickDetection() override { Record("Clicks.DisableClickDetection"); }
};

class RecordingEndMenu final : public Match::Targets::IEndMenu, public Recorder {
public:
    using Recorder::Recorder;
    void ShowMenu(const GameCore::Shared::DTO::GameEndedData& data) override
    {
        // Only the first player's name is kept. An empty list gives "EndMenu.ShowMenu()", the same
        // text as an empty name.
        Record("EndMenu.ShowMenu", data.OrderedPlayers.empty() ? std::string() : data.OrderedPlayers.front().Name);
    }
    void ShowRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data) override
    {
        Record("EndMenu.ShowRewards", data.Coin);
    }
};

// One class serves four popup slots, and the name given at construction tells their calls apart,
// as in "Blocked.Show(...)" and "Skipped.Show(...)".
class RecordingPopup final : public Match::Targets::IGameNotificationPopup, public Recorder {
public:
    RecordingPopup(Calls& calls, std::string name) : Recorder(calls), name(std::move(name)) {}
    void Show(Engine::Core::Color color) override { Record(name + ".Show", color); }

private:
    std::string name;
};

class RecordingTimeoutPopup final : public Match::Targets::ITimeoutNotificationPopup, public Recorder {
public:
    using Recorder::Recorder;
    void Show(Engine::Core::Color color, int penalty) override { Record("TimesUp.Show", color, penalty); }
};

class RecordingTutorial final : public Match::Targets::ITutorialManager, public Recorder {
public:
    using Recorder::Recorder;
    void SetActive(bool active) override { Record("Tutorial.SetActive", active); }
    void Initialize() override { Record("Tutorial.Initialize"); }
};

// Every stand-in, registered in its slot for as long as this object lives.
struct RecordingTargets {
    RecordingTargets() = default;
    RecordingTargets(const RecordingTargets&) = delete;
    RecordingTargets& operator=(const RecordingTargets&) = delete;

    // Calls whose name starts with `prefix`, in order.
    [[nodiscard]] Calls Starting(std::string_view prefix) const
    {
        // The result is a copy, unaffected by a later calls.clear(). The match is on plain text,
        // so the dot matters: "Dice." leaves out the "DiceRoller." calls that "Dice" would
        // include.
        Calls out;
        for (const auto& call : calls)
            if (call.starts_with(prefix))
                out.push_back(call);
        return out;
    }

    Calls calls;
    RecordingHud hud{calls};
    RecordingDiceManager dice{calls};
    RecordingDiceRoller roller{calls};
    RecordingCardManager cards{calls};
    RecordingClickManager clicks{calls};
    RecordingEndMenu endMenu{calls};
    RecordingPopup extraRound{calls, "ExtraRound"};
    RecordingPopup blocked{calls, "Blocked"};
    RecordingPopup skipped{calls, "Skipped"};
    RecordingPopup extraCycle{calls, "ExtraCycle"};
    RecordingTimeoutPopup timesUp{calls};
    RecordingTutorial tutorial{calls};

private:
    Match::Targets::HeadsUpDisplay::Registration hudSlot{hud};
    Match::Targets::DiceManager::Registration diceSlot{dice};
    Match::Targets::DiceRoller::Registration rollerSlot{roller};
    Match::Targets::CardManager::Registration cardsSlot{cards};
    Match::Targets::ClickManager::Registration clicksSlot{clicks};
    Match::Targets::EndMenu::Registration endMenuSlot{endMenu};
    Match::Targets::ExtraRoundPopup::Registration extraRoundSlot{extraRound};
    Match::Targets::BlockedPopup::Registration blockedSlot{blocked};
    Match::Targets::SkippedPopup::Registration skippedSlot{skipped};
    Match::Targets::ExtraCyclePopup::Registration extraCycleSlot{extraCycle};
    Match::Targets::TimesUpPopup::Registration timesUpSlot{timesUp};
    Match::Targets::TutorialManager::Registration tutorialSlot{tutorial};
};

} // namespace Testing
