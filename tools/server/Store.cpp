/*
 * Supplies the client's event names from the shared listener keys instead of repeating their text
 * here, as one list built once.
 */
#include "server/Store.h"

#include "Protocol/GameCore/Shared/ListenerKeys.h"

namespace Server {

const std::vector<std::string>& ClientToServerEvents()
{
    using K = GameCore::Shared::ListenerKeys;
    // Built on the first call and kept until the program exits, so callers may hold the returned
    // reference. A new event needs its key added here at its catalogue position; nothing derives
    // the list.
    static const std::vector<std::string> names = {
        K::CreateAccount,        K::StartMatchMaking,      K::CancelMatchMaking,
        K::UpdateName,           K::UpdateAvatar,          K::OnPlayerAction,
        K::SetTutorialAsCompleted, K::JoinChatRoom,        K::GetPlayerCards,
        K::UpdateDeckCards,      K::GlobalChat,            K::ViewProfile,
        K::GetAvailableAvatars,  K::ChallengeRequest,      K::ChallengeResponse,
        K::GetActiveLeaderboards, K::GetLeaderboard,       K::ReportChat,
        K::ClaimOneLootbox,      K::GetDailyMissions,      K::ClaimMission,
        K::RequestVerificationCode, K::VerifyCode,         K::Login,
        K::VerifyInAppPurchase,  K::InAppPurchaseFailed,   K::DeviceInformation,
        K::RateClose,            K::GetShopItems,          K::BuyShopItem,
        K::GetCoinShopItems,     K::BuyCoinShopItem,       K::ClaimFreeCoinItem,
    };
    return names;
}

} // namespace Server
