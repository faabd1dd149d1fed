#include "server/OnlineMatchService.h"

#include "Engine/Core/Errors.h"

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
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Protocol/GameCore/Shared/MatchEventKeys.h"
#include "server/GameServer.h"

#include <algorithm>
#include <array>

namespace Server {

using GameCore::Shared::ListenerKeys;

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

// A match event's payload on the wire: its record, or the empty text for an event without one.
template <class... Values>
std::string WirePayload(const Values&... values)
{
    if constexpr (sizeof...(Values) == 0)
        return "\"\"";
    else
        return Engine::Json::Write(GameCore::Shared::RecordOf(values...));
}

std::string SessionText(const Session& session) { return "session " + std::to_string(session.Id()) + " | "; }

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
    tasks.Clear();
    waiting.clear();
    for (auto& [id, match] : matches) {
        match->Subscriptions.clear();
        match->Board->Dispose();
    }
}

void OnlineMatchService::Log(const std::string& text) const { server.Log("matches | " + text); }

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
        session.LogDropped(std::string(ListenerKeys::StartMatchMaking) + " before login: dropped");
        return;
    }
    if (waiting.contains(session.Id()) || matches.contains(session.Id()))
        return;
    const auto toast = [&](const std::string& text) {
        GameCore::Shared::DTO::ToastDto notice;
        notice.Text = text;
        session.SendRecord(ListenerKeys::Toast, notice);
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
    session.SendRecord(ListenerKeys::UpdateCoins, account->Coins);

    GameCore::Shared::DTO::StartMatchmakingResponseDto wait;
    wait.EstimatedTime = static_cast<int>(std::ceil(options.MatchmakingSeconds));
    wait.CanCancel = true;
    if (!store.MatchmakingTips.empty())
        wait.Tip = store.MatchmakingTips[static_cast<std::size_t>(
            Utilities::Utils::Random(0, static_cast<int>(store.MatchmakingTips.size())))];
    ++framesSent;
    session.SendRecord(ListenerKeys::StartMatchMaking, wait);

    Waiting& entry = waiting[session.Id()];
    entry.Client = session.weak_from_this();
    entry.AccountId = account->Id;
    entry.Tasks.Spawn(StartAfterMatchmaking(session.Id()));
    Log(SessionText(session) + "waiting for a match");
}

Engine::Core::Task<void> OnlineMatchService::StartAfterMatchmaking(std::uint64_t sessionId)
{
    co_await Engine::Core::Delay(options.MatchmakingSeconds);
    // The start ends the wait, and with it this task: it runs in the service's scope, where a
    // failure is still reported.
    tasks.Spawn(StartMatch(sessionId));
}

void OnlineMatchService::Refund(std::int64_t accountId, Session* session)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    if (Account* account = store.FindAccount(accountId)) {
        account->Coins += store.GameEntryFee;
        if (session != nullptr && session->State() == SessionState::Ready) {
            ++framesSent;
            session->SendRecord(ListenerKeys::UpdateCoins, account->Coins);
        }
    }
}

void OnlineMatchService::CancelMatchmaking(Session& session)
{
    auto wait = waiting.find(session.Id());
    if (wait != waiting.end()) {
        Refund(wait->second.AccountId, &session);
        waiting.erase(wait);
    } else if (matches.contains(session.Id())) {
        session.LogDropped(std::string(ListenerKeys::CancelMatchMaking) + " during a match: ignored");
        return;
    }
    ++framesSent;
    session.Send(ListenerKeys::CancelMatchMaking, "true");
}

Engine::Core::Task<void> OnlineMatchService::StartMatch(std::uint64_t sessionId)
{
    auto wait = waiting.find(sessionId);
    if (wait == waiting.end())
        co_return;
    const std::weak_ptr<Session> waitingClient = wait->second.Client;
    const std::int64_t accountId = wait->second.AccountId;
    waiting.erase(wait);
    auto client = waitingClient.lock();
    CatalogueStore& store = server.GetStore().Catalogue;
    Account* account = store.FindAccount(accountId);
    if (!client || client->State() != SessionState::Ready || account == nullptr) {
        Refund(accountId, nullptr);
        co_return;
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
            throw Engine::Core::InputError("no level named " + options.LevelName);
        auto settings = std::make_shared<GameCore::Shared::GameSettings>(GameCore::Shared::GameModeManager::GetModeSettings(options.Mode));
        settings->SingleTankType = options.SingleTankType;
        match->Board = std::make_shared<GameCore::GameBoard>(std::move(settings),
                                                             std::make_shared<GameCore::Shared::Models::Level>(*level), seats);
    } catch (const std::exception& failure) {
        Log(std::string("cannot start a match: ") + failure.what());
        Refund(accountId, client.get());
        ++framesSent;
        client->Send(ListenerKeys::CancelMatchMaking, "true");
        co_return;
    }
    Match& started = *match;
    matches[sessionId] = std::move(match);
    Forward(started);
    Log(SessionText(*client) + "match started against " + std::to_string(bots) + " computer players");
    started.Board->StartGame();
}

void OnlineMatchService::Forward(Match& match)
{
    auto& outlet = *match.Board->EventManager;
    GameCore::Shared::ForEachMatchEvent([this, &match, &outlet](auto row) {
        using Row = decltype(row);
        if constexpr (Row::Online)
            match.Subscriptions.push_back(Row::Of(outlet).Subscribe([this, &match](const auto&... values) {
                Send(match, GameCore::Shared::MatchEventKey(Row{}), WirePayload(values...));
            }));
    });
    match.Subscriptions.push_back(outlet.OnServerInitialize.Subscribe([this, &match](const GameCore::Shared::DTO::GameData&) {
        Send(match, ListenerKeys::SetChatItems, Engine::Json::Write(ChatPhrases));
    }));
    match.Subscriptions.push_back(outlet.OnCardUsed.Subscribe([&match](const GameCore::Shared::DTO::CardUsedData& used) {
        if (used.PlayerIndex == match.Seat)
            ++match.CardsUsed;
    }));
    const std::uint64_t sessionId = match.Client.lock() ? match.Client.lock()->Id() : 0;
    match.Subscriptions.push_back(outlet.OnGameEnded.Subscribe(
        [this, sessionId](const std::vector<GameCore::Player*>& ordered, const GameCore::Shared::DTO::GameEndedData&) {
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
        Send(match, ListenerKeys::GameEndedRewards, Engine::Json::Write(rewards));
        Send(match, ListenerKeys::UpdateCoins, Engine::Json::Write(account->Coins));
        Send(match, ListenerKeys::UpdateXpProgress, Engine::Json::Write(account->XpProgress()));
        if (reward.NewLevel)
            Send(match, ListenerKeys::LevelUp,
                 Engine::Json::Write(GameCore::Shared::DTO::LevelUpDto{*reward.NewLevel, reward.UnlockedItems}));
        if (++matchesPlayed[account->Id] % 3 == 0 && !account->RateDontShowAgain)
            Send(match, ListenerKeys::RateApp, "\"\"");
        Log("session " + std::to_string(sessionId) + " | match ended, place " + std::to_string(place + 1));
    }
    ++finished;
    tasks.Spawn(DropEndedMatch(sessionId));
}

Engine::Core::Task<void> OnlineMatchService::DropEndedMatch(std::uint64_t sessionId)
{
    // The board is inside its own end of match: it is dropped once that has returned.
    co_await Engine::Core::Delay(0);
    auto ended = matches.find(sessionId);
    if (ended == matches.end())
        co_return;
    ended->second->Subscriptions.clear();
    ended->second->Board->Dispose();
    matches.erase(ended);
}

void OnlineMatchService::OnPlayerAction(Session& session, const std::string& actionJson)
{
    auto found = matches.find(session.Id());
    if (found == matches.end()) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " outside a match: dropped");
        return;
    }
    Match& match = *found->second;
    // A seat acts only for itself: an action naming another seat is refused before the board sees it.
    GameCore::Shared::Models::PlayerActionDataModels::PlayerActionData action;
    try {
        action = Engine::Json::Read<decltype(action)>(actionJson, Engine::Json::KeyMatch::ExactCase);
    } catch (const Engine::Json::JsonError& unreadable) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " unreadable: " + unreadable.what());
        return;
    }
    if (action.PlayerIndex != match.Seat) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " for seat " + std::to_string(action.PlayerIndex) +
                           ": refused");
        return;
    }
    auto board = match.Board;
    board->EventManager->OnPlayerAction.Invoke(actionJson);
}

void OnlineMatchService::OnSessionClosed(Session& session)
{
    if (auto wait = waiting.find(session.Id()); wait != waiting.end()) {
        Refund(wait->second.AccountId, nullptr);
        waiting.erase(wait);
    }
    if (auto found = matches.find(session.Id()); found != matches.end()) {
        found->second->Subscriptions.clear();
        found->second->Board->Dispose();
        matches.erase(found);
        Log(SessionText(session) + "left its match: the match ends");
    }
}

} // namespace Server
