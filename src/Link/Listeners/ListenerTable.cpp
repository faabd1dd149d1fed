// The handler table: every handler of a server event, in the order the registry numbers them.
// Each row is one class of this folder; add a handler here when it is written.
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Link/Listeners/Account/AccountListeners.h"
#include "Link/Listeners/Chat/ChatListeners.h"
#include "Link/Listeners/Deck/DeckListeners.h"
#include "Link/Listeners/Leaderboard/LeaderboardListeners.h"
#include "Link/Listeners/Match/GameEndedRewards.h"
#include "Link/Listeners/Match/MatchListeners.h"
#include "Link/Listeners/Menu/MenuListeners.h"
#include "Link/Listeners/Missions/MissionListeners.h"
#include "Link/Listeners/Notices/NoticeListeners.h"
#include "Link/Listeners/Shop/ShopListeners.h"

namespace Brisko::Handlers {

// Returns the handler types in a fixed order that matters: a row's position, not its event number,
// is what the registry counts. UpdateName answers "e4" but stands at index 2, counting from zero.
// A row put in the middle therefore moves every later one up by one. To keep the order, a handler
// for an "e61" would go between RequestVerificationCode ("e60") and Login ("e62"). Declaring a
// handler class does not add it here, and this also holds for the match handlers that a macro
// generates from the event list: each needs its own row, and its header must be included above.
std::span<const ListenerType> AppListenerTable()
{
    // In the order of the event numbers.
    static const std::vector<ListenerType> table = {
        ListenerTypeOf<Listeners::StartMatchMaking>(),
        ListenerTypeOf<Listeners::CancelMatchMaking>(),
        ListenerTypeOf<Listeners::UpdateName>(),
        ListenerTypeOf<Listeners::UpdateAvatar>(),
        ListenerTypeOf<Listeners::Toast>(),
        ListenerTypeOf<Listeners::Message>(),
        ListenerTypeOf<Listeners::OpenUrl>(),
        ListenerTypeOf<Listeners::GameEnded>(),
        ListenerTypeOf<Listeners::ServerInitialize>(),
        ListenerTypeOf<Listeners::DicePlayed>(),
        ListenerTypeOf<Listeners::RoundPlayed>(),
        ListenerTypeOf<Listeners::TurnChange>(),
        ListenerTypeOf<Listeners::TurnTimeout>(),
        ListenerTypeOf<Listeners::PieceSelection>(),
        ListenerTypeOf<Listeners::PieceSelected>(),
        ListenerTypeOf<Listeners::DiceRollAvailable>(),
        ListenerTypeOf<Listeners::DiceRoll>(),
        ListenerTypeOf<Listeners::RoundCompleted>(),
        ListenerTypeOf<Listeners::PauseTimeAdded>(),
        ListenerTypeOf<Listeners::ExtraTargetCycleAdded>(),
        ListenerTypeOf<Listeners::Chat>(),
        ListenerTypeOf<Listeners::SetChatItems>(),
        ListenerTypeOf<Listeners::AddCards>(),
        ListenerTypeOf<Listeners::CardUsed>(),
        ListenerTypeOf<Listeners::ChatJoinListener>(),
        ListenerTypeOf<Listeners::ChatLeaveListener>(),
        ListenerTypeOf<Listeners::GetPlayerCards>(),
        ListenerTypeOf<Listeners::UpdateDeckCards>(),
        ListenerTypeOf<Listeners::ChatMessageListener>(),
        ListenerTypeOf<Listeners::ViewProfile>(),
        ListenerTypeOf<Listeners::GetAvailableAvatars>(),
        ListenerTypeOf<Listeners::ChallengeReceived>(),
        ListenerTypeOf<Listeners::GameEndedRewards>(),
        ListenerTypeOf<Listeners::GetActiveLeaderboards>(),
        ListenerTypeOf<Listeners::GetLeaderboard>(),
        ListenerTypeOf<Listeners::ClaimOneLootbox>(),
        ListenerTypeOf<Listeners::UpdateCoins>(),
        ListenerTypeOf<Listeners::LevelUp>(),
        ListenerTypeOf<Listeners::GetDailyMissions>(),
        ListenerTypeOf<Listeners::RequestVerificationCode>(),
        ListenerTypeOf<Listeners::Login>(),
        ListenerTypeOf<Listeners::SetAuthToken>(),
        ListenerTypeOf<Listeners::ShowPhoneVerificationPanel>(),
        ListenerTypeOf<Listeners::EnableDebugConsole>(),
        ListenerTypeOf<Listeners::UpdateXpProgress>(),
        ListenerTypeOf<Listeners::InitializeInAppPurchase>(),
        ListenerTypeOf<Listeners::DeviceInformation>(),
        ListenerTypeOf<Listeners::RateApp>(),
        ListenerTypeOf<Listeners::GetAvailableShopItemsListener>(),
        ListenerTypeOf<Listeners::GetCoinShopItems>(),
        ListenerTypeOf<Listeners::BuyCoinShopItem>(),
        ListenerTypeOf<Listeners::VerifyInAppPurchase>(),
    };
    // The span only points into the vector and owns nothing, so the vector has to be static: with
    // a plain local the caller would be left with a dangling view. It is built once, on the first
    // call, and later calls return a view of the same rows. Being const, it cannot grow and move
    // its storage, so spans handed out earlier stay valid until static objects are destroyed at
    // program exit.
    return table;
}

} // namespace Brisko::Handlers
