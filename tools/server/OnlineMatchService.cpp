#include "server/OnlineMatchService.h"

#include "Engine/Core/Scheduler.h"
#include "GameCore/GameBoard.h"
#include "GameCore/InitialPlayerData.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Engine/Core/Utilities/Utils.h"
#include "server/GameServer.h"

#include <algorithm>
#include <array>

namespace Server {

namespace {

using GameCore::Shared::DroneViewType;
using GameCore::Shared::PlayerColor;

struct BotSeat {
    const char* Name;
    PlayerColor Color;
    DroneViewType Drone;
};
constexpr std::array<BotSeat, 3> Bots = {{
    {"سارا", PlayerColor::Blue, DroneViewType::Drone2},
    {"امیرعلی", PlayerColor::Green, DroneViewType::Drone1},
    {"نگار", PlayerColor::Yellow, DroneViewType::Drone2},
}};

const std::vector<std::string> ChatPhrases = {"سلام!", "آفرین!", "بدشانسی!", "عجله کن!", "بازی خوبی بود"};

} // namespace

struct OnlineMatchService::Match {
    std::weak_ptr<Session> Client;
    std::int64_t AccountId = 0;
    int Seat = 0;
    int Seats = 0;
    int CardsUsed = 0;
    std::shared_ptr<GameCore::GameBoard> Board;
    std::vector<Engine::Core::Subscription> Subscriptions;
};

OnlineMatchService::OnlineMatchService(GameServer& server) : OnlineMatchService(server, Options{}) {}

OnlineMatchService::OnlineMatchService(GameServer& server, Options options) : server(server), options(std::move(options)) {}

OnlineMatchService::~OnlineMatchService()
{
    *alive = false;
    for (const auto& [id, wait] : waiting)
        Engine::Core::Scheduler::Main().Cancel(wait.Timer);
    for (auto& [id, match] : matches) {
        match->Subscriptions.clear();
        match->Board->Dispose();
    }
}

void OnlineMatchService::Log(const std::string& text) const
{
    if (server.Options().Log)
        server.Options().Log("matches | " + text);
}

bool OnlineMatchService::Send(Match& match, const std::string& eventName, const std::string& json)
{
    auto client = match.Client.lock();
    if (!client || client->State() != SessionState::Ready)
        return false;
    ++framesSent;
    return client->Send(eventName, json);
}

void OnlineMatchService::StartMatchmaking(Session& session, const std::string& mode)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    Account* account = store.AccountOfSession(session.Id());
    if (account == nullptr) {
        Log("session " + std::to_string(session.Id()) + " | e2 before login: dropped");
        return;
    }
    if (waiting.contains(session.Id()) || matches.contains(session.Id()))
        return;
    const auto toast = [&](const std::string& text) {
        GameCore::Shared::DTO::ToastDto notice;
        notice.Text = text;
        session.SendRecord("e6", notice);
    };
    if (mode != "casual") {
        toast("این نوع بازی وجود ندارد.");
        return;
    }
    if (account->Coins < store.GameEntryFee) {
        toast("سکه کافی نداری!");
        return;
    }
    account->Coins -= store.GameEntryFee;
    ++framesSent;
    session.SendRecord("e55", account->Coins);

    GameCore::Shared::DTO::StartMatchmakingResponseDto wait;
    wait.EstimatedTime = static_cast<int>(std::ceil(options.MatchmakingSeconds));
    wait.CanCancel = true;
    if (!store.MatchmakingTips.empty())
        wait.Tip = store.MatchmakingTips[static_cast<std::size_t>(
            Utilities::Utils::Random(0, static_cast<int>(store.MatchmakingTips.size())))];
    ++framesSent;
    session.SendRecord("e2", wait);

    const std::uint64_t id = session.Id();
    const auto timer = Engine::Core::Scheduler::Main().AfterSeconds(options.MatchmakingSeconds, [this, id, guard = std::weak_ptr(alive)] {
        if (guard.lock())
            StartMatch(id);
    });
    waiting[id] = Waiting{session.weak_from_this(), account->Id, timer};
    Log("session " + std::to_string(id) + " | waiting for a match");
}

void OnlineMatchService::Refund(std::int64_t accountId, Session* session)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    if (Account* account = store.FindAccount(accountId)) {
        account->Coins += store.GameEntryFee;
        if (session != nullptr && session->State() == SessionState::Ready) {
            ++framesSent;
            session->SendRecord("e55", account->Coins);
        }
    }
}

void OnlineMatchService::CancelMatchmaking(Session& session)
{
    auto wait = waiting.find(session.Id());
    if (wait != waiting.end()) {
        Engine::Core::Scheduler::Main().Cancel(wait->second.Timer);
        Refund(wait->second.AccountId, &session);
        waiting.erase(wait);
    } else if (matches.contains(session.Id())) {
        Log("session " + std::to_string(session.Id()) + " | e3 during a match: ignored");
        return;
    }
    ++framesSent;
    session.Send("e3", "true");
}

void OnlineMatchService::StartMatch(std::uint64_t sessionId)
{
    auto wait = waiting.find(sessionId);
    if (wait == waiting.end())
        return;
    const Waiting entry = wait->second;
    waiting.erase(wait);
    auto client = entry.Client.lock();
    CatalogueStore& store = server.GetStore().Catalogue;
    Account* account = store.FindAccount(entry.AccountId);
    if (!client || client->State() != SessionState::Ready || account == nullptr) {
        Refund(entry.AccountId, nullptr);
        return;
    }

    const auto& levels = GameCore::Shared::LevelManager::Levels();
    const auto level = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.LevelName == options.LevelName; });
    std::vector<GameCore::InitialPlayerData> seats;
    GameCore::InitialPlayerData human;
    human.Id = std::to_string(account->Id);
    human.Name = account->DisplayName;
    human.Color = PlayerColor::Red;
    human.DroneViewType = DroneViewType::Drone1;
    human.Cards = account->Deck;
    human.Ai = false;
    seats.push_back(std::move(human));
    const int bots = std::clamp(options.Bots, 1, static_cast<int>(Bots.size()));
    for (int i = 0; i < bots; ++i) {
        GameCore::InitialPlayerData bot;
        bot.Id = "bot-" + std::to_string(i + 1);
        bot.Name = Bots[static_cast<std::size_t>(i)].Name;
        bot.Color = Bots[static_cast<std::size_t>(i)].Color;
        bot.DroneViewType = Bots[static_cast<std::size_t>(i)].Drone;
        bot.Cards = {GameCore::Shared::Models::CardId::RangedShot, GameCore::Shared::Models::CardId::Barricade,
                     GameCore::Shared::Models::CardId::DefensiveShield};
        bot.Ai = true;
        seats.push_back(std::move(bot));
    }

    auto match = std::make_unique<Match>();
    match->Client = client;
    match->AccountId = account->Id;
    match->Seat = 0;
    match->Seats = static_cast<int>(seats.size());
    try {
        if (level == levels.end())
            throw std::invalid_argument("no level named " + options.LevelName);
        auto settings = std::make_shared<GameCore::Shared::GameSettings>(GameCore::Shared::GameModeManager::GetModeSettings(options.Mode));
        match->Board = std::make_shared<GameCore::GameBoard>(std::move(settings),
                                                             std::make_shared<GameCore::Shared::Models::Level>(*level), seats);
    } catch (const std::exception& failure) {
        Log(std::string("cannot start a match: ") + failure.what());
        Refund(entry.AccountId, client.get());
        ++framesSent;
        client->Send("e3", "true");
        return;
    }
    Match& started = *match;
    matches[sessionId] = std::move(match);
    Forward(started);
    Log("session " + std::to_string(sessionId) + " | match started against " + std::to_string(bots) + " computer players");
    started.Board->StartGame();
}

void OnlineMatchService::Forward(Match& match)
{
    auto& outlet = *match.Board->EventManager;
    auto forward = [this, &match](auto& event, const char* eventName) {
        match.Subscriptions.push_back(event.Subscribe(
            [this, &match, eventName](const auto& payload) { Send(match, eventName, Engine::Json::Write(payload)); }));
    };
    forward(outlet.OnServerInitialize, "e11");
    match.Subscriptions.push_back(outlet.OnServerInitialize.Subscribe(
        [this, &match](const GameCore::Shared::DTO::GameData&) { Send(match, "e25", Engine::Json::Write(ChatPhrases)); }));
    forward(outlet.OnDicePlayed, "e12");
    forward(outlet.OnRoundPlayed, "e13");
    forward(outlet.OnTurnChange, "e14");
    forward(outlet.OnTurnTimeout, "e15");
    forward(outlet.OnPieceSelection, "e16");
    forward(outlet.OnPieceSelected, "e17");
    forward(outlet.OnDiceRollAvailable, "e18");
    forward(outlet.OnDiceRoll, "e19");
    forward(outlet.OnRoundCompleted, "e20");
    forward(outlet.OnPauseTimeAdded, "e21");
    match.Subscriptions.push_back(outlet.OnExtraTargetCycleAdded.Subscribe([this, &match] { Send(match, "e22", "\"\""); }));
    forward(outlet.OnChat, "e24");
    forward(outlet.OnAddCards, "e26");
    forward(outlet.OnCardUsed, "e27");
    match.Subscriptions.push_back(outlet.OnCardUsed.Subscribe([&match](const GameCore::Shared::DTO::CardUsedData& used) {
        if (used.PlayerIndex == match.Seat)
            ++match.CardsUsed;
    }));
    const std::uint64_t sessionId = match.Client.lock() ? match.Client.lock()->Id() : 0;
    match.Subscriptions.push_back(outlet.OnGameEnded.Subscribe(
        [this, &match, sessionId](const std::vector<GameCore::Player*>& ordered, const GameCore::Shared::DTO::GameEndedData& data) {
            Send(match, "e10", Engine::Json::Write(data));
            std::vector<int> order;
            for (const auto* player : ordered)
                order.push_back(player->Index);
            EndMatch(sessionId, order);
        }));
}

void OnlineMatchService::EndMatch(std::uint64_t sessionId, const std::vector<int>& order)
{
    auto found = matches.find(sessionId);
    if (found == matches.end())
        return;
    Match& match = *found->second;
    CatalogueStore& store = server.GetStore().Catalogue;
    if (Account* account = store.FindAccount(match.AccountId)) {
        const auto seat = std::find(order.begin(), order.end(), match.Seat);
        const int place = seat == order.end() ? match.Seats - 1 : static_cast<int>(seat - order.begin());
        const MatchReward reward = store.RewardMatch(*account, place, match.Seats, match.CardsUsed);

        GameCore::Shared::DTO::GameEndedRewardsData rewards;
        rewards.Coin = reward.Coins;
        rewards.Score = reward.Score;
        for (const auto& item : reward.UnlockedItems)
            if (item.Type == GameCore::Shared::DTO::UnlockableItemType::LootBox)
                rewards.LootBoxImage = item.Data;
        Send(match, "e45", Engine::Json::Write(rewards));
        Send(match, "e55", Engine::Json::Write(account->Coins));
        Send(match, "e66", Engine::Json::Write(account->XpProgress()));
        if (reward.NewLevel)
            Send(match, "e56", Engine::Json::Write(GameCore::Shared::DTO::LevelUpDto{*reward.NewLevel, reward.UnlockedItems}));
        if (++matchesPlayed[account->Id] % 3 == 0 && !account->RateDontShowAgain)
            Send(match, "e80", "\"\"");
        Log("session " + std::to_string(sessionId) + " | match ended, place " + std::to_string(place + 1));
    }
    ++finished;
    // The board is inside its own end of match: it is dropped once that has returned.
    Engine::Core::Scheduler::Main().AfterSeconds(0, [this, sessionId, guard = std::weak_ptr(alive)] {
        if (!guard.lock())
            return;
        auto ended = matches.find(sessionId);
        if (ended == matches.end())
            return;
        ended->second->Subscriptions.clear();
        ended->second->Board->Dispose();
        matches.erase(ended);
    });
}

void OnlineMatchService::OnPlayerAction(Session& session, const std::string& actionJson)
{
    auto found = matches.find(session.Id());
    if (found == matches.end()) {
        Log("session " + std::to_string(session.Id()) + " | e23 outside a match: dropped");
        return;
    }
    Match& match = *found->second;
    // A seat acts only for itself: an action naming another seat is refused before the board sees it.
    GameCore::Shared::Models::PlayerActionDataModels::PlayerActionData action;
    std::string error;
    if (!Engine::Json::TryRead(actionJson, action, Engine::Json::KeyMatch::ExactCase, &error)) {
        Log("session " + std::to_string(session.Id()) + " | e23 unreadable: " + error);
        return;
    }
    if (action.PlayerIndex != match.Seat) {
        Log("session " + std::to_string(session.Id()) + " | e23 for seat " + std::to_string(action.PlayerIndex) + ": refused");
        return;
    }
    auto board = match.Board;
    board->EventManager->OnPlayerAction.Invoke(actionJson);
}

void OnlineMatchService::OnSessionClosed(Session& session)
{
    if (auto wait = waiting.find(session.Id()); wait != waiting.end()) {
        Engine::Core::Scheduler::Main().Cancel(wait->second.Timer);
        Refund(wait->second.AccountId, nullptr);
        waiting.erase(wait);
    }
    if (auto found = matches.find(session.Id()); found != matches.end()) {
        found->second->Subscriptions.clear();
        found->second->Board->Dispose();
        matches.erase(found);
        Log("session " + std::to_string(session.Id()) + " | left its match: the match ends");
    }
    server.GetStore().Catalogue.Unbind(session.Id());
}

} // namespace Server
