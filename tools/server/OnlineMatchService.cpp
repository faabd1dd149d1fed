/*
 * Takes people from paying the entry fee, through a timed wait, onto a rules-engine board and out
 * again with rewards. BeginWait stores an entry whose delay leads to StartMatch, which moves the
 * people into a match, builds the board, connects its events through Forward and starts it. The
 * board's end event reaches EndMatch, which pays out and leaves the removal to a later task.
 * waitOf and matchOf lead from a session to its wait or match and must be kept in step with
 * waiting and matches. A match takes over the id of its wait.
 */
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
#include <cmath>
#include <type_traits>
#include <utility>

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
// The first entry has the same colour as the second person's seat, so a match of two people starts
// from the second entry.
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
    // The empty text is itself JSON: two quote characters, not a string of length zero.
    if constexpr (sizeof...(Values) == 0)
        return "\"\"";
    else
        return Engine::Json::Write(GameCore::Shared::RecordOf(values...));
}

std::string SessionText(const Session& session) { return "session " + std::to_string(session.Id()) + " | "; }

// The colours and drones of the people's seats, in seat order; the computer players take the
// entries of Bots after the people's.
constexpr std::array<std::pair<PlayerColor, DroneViewType>, 2> PersonSeats = {{
    {PlayerColor::Red, DroneViewType::Drone1},
    {PlayerColor::Blue, DroneViewType::Drone2},
}};

void Toast(Session& session, const std::string& text)
{
    GameCore::Shared::DTO::ToastDto notice;
    notice.Text = text;
    session.SendRecord(ListenerKeys::Toast, notice);
}

} // namespace

// A running match. The handlers made in Forward hold references to this object, so it lives behind
// a unique_ptr: its address stays the same when ownership moves into `matches`. Its subscriptions
// must be cleared before it is destroyed.
struct OnlineMatchService::Match {
    std::vector<Person> People;
    int Seats = 0;
    std::shared_ptr<GameCore::GameBoard> Board;
    std::vector<Engine::Core::Subscription> Subscriptions;
};

OnlineMatchService::OnlineMatchService(GameServer& server) : OnlineMatchService(server, Options{}) {}

OnlineMatchService::OnlineMatchService(GameServer& server, Options options) : server(server), options(std::move(options)) {}

OnlineMatchService::~OnlineMatchService()
{
    // The service's tasks go first, so none of them can start or drop a match during the teardown.
    // Each board's subscriptions are then cut before Dispose, so that nothing it raises there
    // calls back into this half-destroyed service.
    tasks.Clear();
    waiting.clear();
    for (auto& [id, match] : matches) {
        match->Subscriptions.clear();
        match->Board->Dispose();
    }
}

void OnlineMatchService::Log(const std::string& text) const { server.Log("matches | " + text); }

bool OnlineMatchService::Send(const Person& person, const std::string& eventName, const std::string& json)
{
    // The session is held weakly, so a person may outlive the connection. Someone who left, or
    // whose session is gone or not Ready, is skipped without counting a frame.
    auto client = person.Client.lock();
    if (person.Left || !client || client->State() != SessionState::Ready)
        return false;
    ++framesSent;
    return client->Send(eventName, json);
}

bool OnlineMatchService::TakeFee(Session& session, Account& account)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    // A balance equal to the fee is enough and drops to zero. Nothing is changed or sent before
    // this check except the toast on refusal.
    if (account.Coins < store.GameEntryFee) {
        Toast(session, "سکه کافی نداری!");
        return false;
    }
    account.Coins -= store.GameEntryFee;
    ++framesSent;
    session.SendRecord(ListenerKeys::UpdateCoins, account.Coins);

    GameCore::Shared::DTO::StartMatchmakingResponseDto wait;
    // Rounded up to whole seconds, so the client is not told less than the real delay: 2.5 becomes
    // 3.
    wait.EstimatedTime = static_cast<int>(std::ceil(options.MatchmakingSeconds));
    wait.CanCancel = true;
    if (!store.MatchmakingTips.empty())
        wait.Tip = store.MatchmakingTips[static_cast<std::size_t>(
            Utilities::Utils::Random(0, static_cast<int>(store.MatchmakingTips.size())))];
    ++framesSent;
    session.SendRecord(ListenerKeys::StartMatchMaking, wait);
    return true;
}

void OnlineMatchService::BeginWait(std::vector<Person> people, int bots)
{
    // Ids start at 1 and are not reused within a service, so a late task holding an old id finds
    // nothing instead of someone else's wait.
    const std::uint64_t id = ++lastId;
    Waiting& entry = waiting[id];
    // The session ids are read here because `people` is moved into the entry just below.
    for (auto& person : people)
        waitOf[person.SessionId] = id;
    entry.People = std::move(people);
    entry.Bots = bots;
    // The task lives in the entry's own scope, so erasing the entry also ends a delay that is
    // still running.
    entry.Tasks.Spawn(StartAfterMatchmaking(id));
}

void OnlineMatchService::StartMatchmaking(Session& session, const std::string& mode)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    Account* account = store.AccountOfSession(session.Id());
    if (account == nullptr) {
        session.LogDropped(std::string(ListenerKeys::StartMatchMaking) + " before login: dropped");
        return;
    }
    // A repeated request while waiting or playing is ignored without an answer, so pressing the
    // button twice costs one fee. This and the mode check must stay ahead of TakeFee, which
    // changes the balance.
    if (waitOf.contains(session.Id()) || matchOf.contains(session.Id()))
        return;
    if (mode != "casual") {
        Toast(session, "این نوع بازی وجود ندارد.");
        return;
    }
    if (!TakeFee(session, *account))
        return;
    // There is at least one computer player and at most as many as Bots has entries: an option of
    // 0 becomes 1, and 5 becomes 3.
    BeginWait({Person{session.weak_from_this(), session.Id(), account->Id}},
              std::clamp(options.Bots, 1, static_cast<int>(Bots.size())));
    Log(SessionText(session) + "waiting for a match");
}

// Puts both players into one wait or neither. Every check runs for both before the first fee is
// taken, so a refusal leaves nothing to give back.
void OnlineMatchService::StartChallenge(Session& challenger, Session& challenged, int seats)
{
    CatalogueStore& store = server.GetStore().Catalogue;
    Account* first = store.AccountOfSession(challenger.Id());
    Account* second = store.AccountOfSession(challenged.Id());
    // Two sessions of one account are turned away too. Each fee below therefore comes from a
    // balance of its own, and paying the first cannot spoil the coin check of the second.
    if (first == nullptr || second == nullptr || first == second)
        return;
    std::array<std::pair<Session*, Account*>, 2> pair = {{{&challenger, first}, {&challenged, second}}};
    for (auto [session, account] : pair)
        if (waitOf.contains(session->Id()) || matchOf.contains(session->Id())) {
            // Already waiting or playing: the other is told, and neither pays.
            for (auto [other, unused] : pair)
                if (other != session)
                    Toast(*other, "حریف الان در بازی دیگری است.");
            return;
        }
    for (auto [session, account] : pair)
        if (account->Coins < store.GameEntryFee) {
            // Each side is told from its own point of view. If both are short, the loop stops at
            // the challenger, and the challenged player reads that the opponent lacks coins.
            for (auto [other, unused] : pair)
                Toast(*other, other == session ? "سکه کافی نداری!" : "حریف سکه کافی ندارد.");
            return;
        }
    std::vector<Person> people;
    for (auto [session, account] : pair) {
        // The result can be ignored because both balances were checked above.
        TakeFee(*session, *account);
        // The list's size before the insertion is the seat: 0 for the challenger, then 1 for the
        // challenged player.
        people.push_back(Person{session->weak_from_this(), session->Id(), account->Id, static_cast<int>(people.size())});
    }
    // Two seats belong to the people. A board of 4 seats gets 2 computer players and one of 2 gets
    // none; the upper limit is one below the size of Bots because its first entry is skipped in a
    // match of two.
    const int bots = std::clamp(seats - 2, 0, static_cast<int>(Bots.size()) - 1);
    BeginWait(std::move(people), bots);
    Log(SessionText(challenger) + "waiting for a challenge's match with session " + std::to_string(challenged.Id()));
}

Engine::Core::Task<void> OnlineMatchService::StartAfterMatchmaking(std::uint64_t waitId)
{
    co_await Engine::Core::Delay(options.MatchmakingSeconds);
    // The start ends the wait, and with it this task: it runs in the service's scope, where a
    // failure is still reported.
    tasks.Spawn(StartMatch(waitId));
}

// Works from the account id, so the coins come back even when the client is gone. A null or not
// Ready session only means that no new balance is sent.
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

void OnlineMatchService::EndWait(std::uint64_t waitId, std::uint64_t quietSessionId)
{
    auto wait = waiting.find(waitId);
    if (wait == waiting.end())
        return;
    // The people are moved out first because erasing the entry destroys it together with its delay
    // task. Once it is gone, a second call with the same id returns above, so no fee is paid back
    // twice.
    const std::vector<Person> people = std::move(wait->second.People);
    waiting.erase(wait);
    for (const Person& person : people) {
        waitOf.erase(person.SessionId);
        auto client = person.Client.lock();
        // The quiet session gets no messages, but its account is refunded like the others.
        const bool told = client && person.SessionId != quietSessionId && client->State() == SessionState::Ready;
        Refund(person.AccountId, told ? client.get() : nullptr);
        if (told) {
            ++framesSent;
            client->Send(ListenerKeys::CancelMatchMaking, "true");
        }
    }
}

void OnlineMatchService::CancelMatchmaking(Session& session)
{
    if (auto wait = waitOf.find(session.Id()); wait != waitOf.end()) {
        // The id is passed by value, so EndWait may erase the waitOf entry that `wait` points to.
        EndWait(wait->second, 0);
        return;
    }
    if (matchOf.contains(session.Id())) {
        session.LogDropped(std::string(ListenerKeys::CancelMatchMaking) + " during a match: ignored");
        return;
    }
    // A session that is neither waiting nor playing still gets the cancellation as its answer.
    ++framesSent;
    session.Send(ListenerKeys::CancelMatchMaking, "true");
}

Engine::Core::Task<void> OnlineMatchService::StartMatch(std::uint64_t waitId)
{
    auto wait = waiting.find(waitId);
    if (wait == waiting.end())
        co_return;
    CatalogueStore& store = server.GetStore().Catalogue;
    // Sessions and accounts are checked again because they may have changed during the delay. One
    // missing person ends the wait for everyone, with refunds. The check also lets the account
    // lookup further down be dereferenced without a test.
    for (const Person& person : wait->second.People) {
        auto client = person.Client.lock();
        if (!client || client->State() != SessionState::Ready || store.FindAccount(person.AccountId) == nullptr) {
            EndWait(waitId, person.SessionId);
            co_return;
        }
    }
    auto match = std::make_unique<Match>();
    // People and Bots are taken out before the erase destroys the entry. From here on EndWait can
    // no longer refund these people, so a failure has to be settled by the catch below.
    match->People = std::move(wait->second.People);
    const int bots = wait->second.Bots;
    waiting.erase(wait);
    for (const Person& person : match->People)
        waitOf.erase(person.SessionId);

    const auto& levels = GameCore::Shared::LevelManager::Levels();
    // The result is tested inside the try below, so an unknown level name takes the same refund
    // path as a board that fails to build.
    const auto level = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.LevelName == options.LevelName; });
    std::vector<GameCore::InitialPlayerData> seats;
    for (const Person& person : match->People) {
        const Account& account = *store.FindAccount(person.AccountId);
        GameCore::InitialPlayerData human;
        human.Id = std::to_string(account.Id);
        human.Name = account.DisplayName;
        human.Color = PersonSeats[static_cast<std::size_t>(person.Seat)].first;
        human.DroneViewType = PersonSeats[static_cast<std::size_t>(person.Seat)].second;
        human.Cards = account.Deck;
        human.Ai = false;
        seats.push_back(std::move(human));
    }
    // One person gives 0, so the colours run Red, Blue, Green, Yellow. Two people give 1, so the
    // computer players begin at Green and do not repeat the second person's Blue.
    const std::size_t firstBot = match->People.size() - 1;
    for (int i = 0; i < bots; ++i) {
        const BotSeat& seat = Bots[firstBot + static_cast<std::size_t>(i)];
        GameCore::InitialPlayerData bot;
        bot.Id = "bot-" + std::to_string(i + 1);
        bot.Name = seat.Name;
        bot.Color = seat.Color;
        bot.DroneViewType = seat.Drone;
        bot.Cards = {GameCore::Shared::Models::CardId::RangedShot, GameCore::Shared::Models::CardId::Barricade,
                     GameCore::Shared::Models::CardId::DefensiveShield};
        bot.Ai = true;
        seats.push_back(std::move(bot));
    }
    match->Seats = static_cast<int>(seats.size());
    // The match is not yet in `matches` or `matchOf`, so a failure here needs only the refunds and
    // cancellations; the local Match goes away by itself.
    try {
        if (level == levels.end())
            throw Engine::Core::InputError("no level named " + options.LevelName);
        // This match gets a settings object of its own, on which the tank option is then set.
        auto settings = std::make_shared<GameCore::Shared::GameSettings>(GameCore::Shared::GameModeManager::GetModeSettings(options.Mode));
        settings->SingleTankType = options.SingleTankType;
        match->Board = std::make_shared<GameCore::GameBoard>(std::move(settings),
                                                             std::make_shared<GameCore::Shared::Models::Level>(*level), seats);
    } catch (const std::exception& failure) {
        Log(std::string("cannot start a match: ") + failure.what());
        for (const Person& person : match->People) {
            auto client = person.Client.lock();
            Refund(person.AccountId, client.get());
            if (client) {
                ++framesSent;
                client->Send(ListenerKeys::CancelMatchMaking, "true");
            }
        }
        co_return;
    }
    const std::uint64_t matchId = waitId;
    // The reference stays valid after the unique_ptr is moved into the map, since the Match itself
    // does not move.
    Match& started = *match;
    for (const Person& person : started.People)
        matchOf[person.SessionId] = matchId;
    matches[matchId] = std::move(match);
    Forward(matchId, started);
    std::string who = "session " + std::to_string(started.People.front().SessionId);
    for (std::size_t i = 1; i < started.People.size(); ++i)
        who += " and session " + std::to_string(started.People[i].SessionId);
    Log(who + " | match started against " + std::to_string(bots) + " computer players");
    // Starting comes last: the maps and subscriptions must be in place for whatever the board
    // raises during its start.
    started.Board->StartGame();
}

// Subscribes to the board's outlet, visiting the match event table once for each row and choosing
// the handler at compile time. The start and the dealt cards have handlers of their own, other
// rows marked Online go to everyone, and the rest are not forwarded. The handlers keep a reference
// to `match`, so DropMatch and the destructor clear the subscriptions before the match goes.
void OnlineMatchService::Forward(std::uint64_t matchId, Match& match)
{
    namespace Rows = GameCore::Shared::MatchEventRows;
    auto& outlet = *match.Board->EventManager;
    GameCore::Shared::ForEachMatchEvent([this, &match, &outlet](auto row) {
        using Row = decltype(row);
        if constexpr (std::is_same_v<Row, Rows::OnServerInitialize>) {
            // Each client learns its own seat as the one seat that is not a computer player's.
            match.Subscriptions.push_back(Row::Of(outlet).Subscribe([this, &match](const GameCore::Shared::DTO::GameData& game) {
                for (const Person& person : match.People) {
                    // Each person needs a copy because the flags differ: with people in seats 0
                    // and 1, the first client sees AI false, true and the second true, false.
                    // Seats already marked as computer players stay so.
                    GameCore::Shared::DTO::GameData seen = game;
                    for (auto& player : seen.Players)
                        player.AI = player.AI || player.Index != person.Seat;
                    Send(person, GameCore::Shared::MatchEventKey(Row{}), WirePayload(seen));
                }
            }));
        } else if constexpr (std::is_same_v<Row, Rows::OnAddCards>) {
            // A hand is its seat's secret.
            match.Subscriptions.push_back(Row::Of(outlet).Subscribe([this, &match](const GameCore::Shared::DTO::AddCardsData& cards) {
                // With a single person at the board, the cards of every seat go to that client,
                // the computer players' included.
                for (const Person& person : match.People)
                    if (person.Seat == cards.PlayerIndex || match.People.size() == 1)
                        Send(person, GameCore::Shared::MatchEventKey(Row{}), WirePayload(cards));
            }));
        } else if constexpr (Row::Online) {
            match.Subscriptions.push_back(Row::Of(outlet).Subscribe([this, &match](const auto&... values) {
                // Written once, since everyone receives the same text.
                const std::string payload = WirePayload(values...);
                for (const Person& person : match.People)
                    Send(person, GameCore::Shared::MatchEventKey(Row{}), payload);
            }));
        }
    });
    match.Subscriptions.push_back(outlet.OnServerInitialize.Subscribe([this, &match](const GameCore::Shared::DTO::GameData&) {
        for (const Person& person : match.People)
            Send(person, ListenerKeys::SetChatItems, Engine::Json::Write(ChatPhrases));
    }));
    // The count is handed to RewardMatch at the end. Cards used by computer seats match no person
    // and are not counted.
    match.Subscriptions.push_back(outlet.OnCardUsed.Subscribe([&match](const GameCore::Shared::DTO::CardUsedData& used) {
        for (Person& person : match.People)
            if (used.PlayerIndex == person.Seat)
                ++person.CardsUsed;
    }));
    // Only the match id is captured, and the players are reduced to seat numbers, so EndMatch
    // needs no pointers into the board.
    match.Subscriptions.push_back(outlet.OnGameEnded.Subscribe(
        [this, matchId](const std::vector<GameCore::Player*>& ordered, const GameCore::Shared::DTO::GameEndedData&) {
            std::vector<int> order;
            for (const auto* player : ordered)
                order.push_back(player->Index);
            EndMatch(matchId, order);
        }));
}

void OnlineMatchService::EndMatch(std::uint64_t matchId, const std::vector<int>& order)
{
    auto found = matches.find(matchId);
    if (found == matches.end())
        return;
    Match& match = *found->second;
    CatalogueStore& store = server.GetStore().Catalogue;
    for (const Person& person : match.People) {
        Account* account = store.FindAccount(person.AccountId);
        if (account == nullptr || person.Left)
            continue;
        // Places count from zero. With the order 2, 0, 1, seat 0 gets place 1, which the log shows
        // as 2. A seat missing from the order is put last: place 3 of 4 seats.
        const auto seat = std::find(order.begin(), order.end(), person.Seat);
        const int place = seat == order.end() ? match.Seats - 1 : static_cast<int>(seat - order.begin());
        const MatchReward reward = store.RewardMatch(*account, place, match.Seats, person.CardsUsed);

        GameCore::Shared::DTO::GameEndedRewardsData rewards;
        rewards.Coin = reward.Coins;
        rewards.Score = reward.Score;
        // If several loot boxes were unlocked, the last one's image is kept.
        for (const auto& item : reward.UnlockedItems)
            if (item.Type == GameCore::Shared::DTO::UnlockableItemType::LootBox)
                rewards.LootBoxImage = item.Data;
        // Balance and progress are read after RewardMatch has run. A client that is no longer
        // Ready misses these messages, though RewardMatch has still been called for its account.
        Send(person, ListenerKeys::GameEndedRewards, Engine::Json::Write(rewards));
        Send(person, ListenerKeys::UpdateCoins, Engine::Json::Write(account->Coins));
        Send(person, ListenerKeys::UpdateXpProgress, Engine::Json::Write(account->XpProgress()));
        if (reward.NewLevel)
            Send(person, ListenerKeys::LevelUp,
                 Engine::Json::Write(GameCore::Shared::DTO::LevelUpDto{*reward.NewLevel, reward.UnlockedItems}));
        // The increment stands first in the condition, so matches are counted even for those who
        // declined the dialog. It is sent after matches 3, 6, 9 and so on, counted since this
        // service was made.
        if (++matchesPlayed[account->Id] % 3 == 0 && !account->RateDontShowAgain)
            Send(person, ListenerKeys::RateApp, "\"\"");
        Log("session " + std::to_string(person.SessionId) + " | match ended, place " + std::to_string(place + 1));
    }
    ++finished;
    tasks.Spawn(DropEndedMatch(matchId));
}

// Until this task runs, the ended match is still listed: RunningMatches counts it, and its people
// cannot enter a new wait. If the last person leaves in between, DropMatch has already removed it
// and finds nothing here.
Engine::Core::Task<void> OnlineMatchService::DropEndedMatch(std::uint64_t matchId)
{
    // The board is inside its own end of match: it is dropped once that has returned.
    co_await Engine::Core::Delay(0);
    DropMatch(matchId);
}

void OnlineMatchService::DropMatch(std::uint64_t matchId)
{
    auto found = matches.find(matchId);
    if (found == matches.end())
        return;
    // A person who left has no entry any more, and one that names a different match must stay,
    // hence the comparison of ids.
    for (const Person& person : found->second->People)
        if (auto seat = matchOf.find(person.SessionId); seat != matchOf.end() && seat->second == matchId)
            matchOf.erase(seat);
    // The handlers refer to the Match, so they go before Dispose can raise anything and before the
    // erase destroys it.
    found->second->Subscriptions.clear();
    found->second->Board->Dispose();
    matches.erase(found);
}

void OnlineMatchService::OnPlayerAction(Session& session, const std::string& actionJson)
{
    auto seatOf = matchOf.find(session.Id());
    auto found = seatOf == matchOf.end() ? matches.end() : matches.find(seatOf->second);
    if (found == matches.end()) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " outside a match: dropped");
        return;
    }
    Match& match = *found->second;
    const auto person = std::find_if(match.People.begin(), match.People.end(),
                                     [&](const Person& p) { return p.SessionId == session.Id(); });
    // A seat acts only for itself: an action naming another seat is refused before the board sees it.
    GameCore::Shared::Models::PlayerActionDataModels::PlayerActionData action;
    try {
        // Parsed only to learn which seat the action names; the board is given the original text.
        action = Engine::Json::Read<decltype(action)>(actionJson, Engine::Json::KeyMatch::ExactCase);
    } catch (const Engine::Json::JsonError& unreadable) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " unreadable: " + unreadable.what());
        return;
    }
    // The test for end comes first, as the seat can be read only from a person who was found.
    if (person == match.People.end() || action.PlayerIndex != person->Seat) {
        session.LogDropped(std::string(ListenerKeys::OnPlayerAction) + " for seat " + std::to_string(action.PlayerIndex) +
                           ": refused");
        return;
    }
    // This copy keeps the board alive through the call, even if handling the action leads to the
    // match being dropped.
    auto board = match.Board;
    board->EventManager->OnPlayerAction.Invoke(actionJson);
}

void OnlineMatchService::OnSessionClosed(Session& session)
{
    if (auto wait = waitOf.find(session.Id()); wait != waitOf.end())
        EndWait(wait->second, session.Id());
    auto seatOf = matchOf.find(session.Id());
    if (seatOf == matchOf.end())
        return;
    // The id is copied before the erase, which invalidates `seatOf`.
    const std::uint64_t matchId = seatOf->second;
    matchOf.erase(seatOf);
    auto found = matches.find(matchId);
    if (found == matches.end())
        return;
    Match& match = *found->second;
    for (Person& person : match.People)
        if (person.SessionId == session.Id())
            person.Left = true;
    // Computed after the flag above is set, so the closing session no longer counts as staying.
    const bool someoneStays =
        std::any_of(match.People.begin(), match.People.end(), [](const Person& person) { return !person.Left; });
    if (!someoneStays) {
        // The match is dropped without going through EndMatch, so no rewards are given and
        // FinishedMatches does not grow.
        DropMatch(matchId);
        Log(SessionText(session) + "left its match: the match ends");
        return;
    }
    // The leaver is already marked as Left, so events raised during the handover are not sent to
    // the closed session.
    for (const Person& person : match.People)
        if (person.SessionId == session.Id())
            match.Board->HandSeatToComputer(person.Seat);
    Log(SessionText(session) + "left its match: a computer player takes its seat");
}

} // namespace Server
