#pragma once
// The menu panels that the handlers of server events call, as the menu controller hands them
// out (IMenu, Menu.h). A panel the menu has not set is absent, and the handler leaves it alone.
// Each method is the panel's own entry point of the same name.

#include "GameCore/Shared/DTO/MenuRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Listeners::Targets {

namespace DTO = GameCore::Shared::DTO;

class IProfileView {
public:
    virtual ~IProfileView() = default;
    virtual void OnButtonClose() = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
    virtual void ViewProfile(const DTO::ViewProfileResponseDto& profile) = 0;
};

// The profile badge: refreshes its texts and bars from ClientData.
class IMenuProfile {
public:
    virtual ~IMenuProfile() = default;
    virtual void UpdateDisplayName() = 0;
    virtual void UpdateAvatar() = 0;
    virtual void UpdateLevel() = 0;
    virtual void UpdateXpProgress() = 0;
};

class IChangeNamePanel {
public:
    virtual ~IChangeNamePanel() = default;
    virtual void ShowPanel(const std::string& displayName, bool canCancel) = 0;
    virtual void OnChangeNameResponse(const std::string& newName, bool isTaken) = 0;
};

class IChangeAvatarPanel {
public:
    virtual ~IChangeAvatarPanel() = default;
    virtual void SetAvatars(const std::vector<std::string>& names, const std::string& currentAvatar) = 0;
};

class IChallengeRequestPanel {
public:
    virtual ~IChallengeRequestPanel() = default;
    virtual void ShowChallengeRequest(const DTO::ChallengeRequestNotificationDto& challenge) = 0;
};

class IDeckBuilder {
public:
    virtual ~IDeckBuilder() = default;
    // Both lists are present (a null list from the server arrives empty).
    virtual void Initialize(const DTO::GetPlayerCardsResponseDto& cards) = 0;
    virtual void OnUpdateDeckCardsResponse(const DTO::UpdateDeckCardsResponseDto& response) = 0;
};

class ILeaderboardPanel {
public:
    virtual ~ILeaderboardPanel() = default;
    virtual void OnGetActiveLeaderboards(const DTO::GetActiveLeaderboardsResponseDto& leaderboards) = 0;
    virtual void LoadLeaderboard(const DTO::LeaderboardResponseDto& page) = 0;
};

class ILootboxPanel {
public:
    virtual ~ILootboxPanel() = default;
    virtual void ClaimLootbox(const DTO::LootBoxDto& lootbox) = 0;
};

class ICoinsView {
public:
    virtual ~ICoinsView() = default;
    virtual void UpdateCoins(int amount) = 0;
};

class ILevelUpPanel {
public:
    virtual ~ILevelUpPanel() = default;
    virtual void ShowPanel(std::uint32_t level, const std::vector<DTO::UnlockedItemData>& unlockedItems) = 0;
};

class IMissionsPanel {
public:
    virtual ~IMissionsPanel() = default;
    // The list is present (a null list from the server arrives empty).
    virtual void HandleGetDailyMissionsResponse(const DTO::MissionListDto& missions) = 0;
};

class IPhoneNumberVerificationPanel {
public:
    virtual ~IPhoneNumberVerificationPanel() = default;
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    virtual void HandleRequestVerificationCode(const DTO::RequestVerificationCodeResponseDto& data) = 0;
};

class IShopPanel {
public:
    virtual ~IShopPanel() = default;
    virtual void HandleGetAvailableShopItemsResponse(const DTO::GetAvailableShopItemsResponseDto& items) = 0;
};

class ICoinShop {
public:
    virtual ~ICoinShop() = default;
    virtual void HandleGetAvailableCoinShopItemsResponse(const DTO::GetCoinShopItemsResponseDto& items) = 0;
};

} // namespace Listeners::Targets
