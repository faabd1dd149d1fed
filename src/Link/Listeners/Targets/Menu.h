#pragma once
// The menu controller (Menu.MenuManager) as the handlers of server events see it: its entry
// points, and the panels it holds. Registered with Target<IMenu> while the menu scene's
// controller lives; absent during a match without the menu and before the first menu.
//
// MenuState holds the controller's class-wide values, which outlive every menu scene and are
// written by the login handler whether or not a menu exists; the menu controller reads them
// from here.

#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/Models/Level.h"
#include "Link/Listeners/Targets/MenuPanels.h"
#include "Link/Listeners/Targets/Target.h"

#include <string>

namespace Listeners::Targets {

class IMenu {
public:
    virtual ~IMenu() = default;

    // The login reply of a user who finished the tutorial: the demo match and the menu data.
    virtual void HandleOnLogin(const GameCore::Shared::DTO::MenuGameData& data) = 0;
    // The login reply of a user who has not finished it (MenuState is written first).
    virtual void ForcePlayTutorial() = 0;
    virtual void EnableMatchmakingPanel(int estimatedTime, bool canCancel, const std::string& tip) = 0;
    virtual void HandleCancelMatchmaking() = 0;
    virtual void SendDeviceInformation() = 0;
    // Reloads the user's own profile into the profile dialog.
    virtual void ShowProfile() = 0;
    // Switch on the in-game debug console ("e65") and the rating dialog ("e80").
    virtual void ShowDebugConsole() = 0;
    virtual void ShowRatePanel() = 0;

    // The panels; nullptr for one the menu has not set.
    [[nodiscard]] virtual IProfileView* ProfileView() { return nullptr; }
    [[nodiscard]] virtual IMenuProfile* MenuProfile() { return nullptr; }
    [[nodiscard]] virtual IChangeNamePanel* ChangeNamePanel() { return nullptr; }
    [[nodiscard]] virtual IChangeAvatarPanel* ChangeAvatarPanel() { return nullptr; }
    [[nodiscard]] virtual IChallengeRequestPanel* ChallengeRequestPanel() { return nullptr; }
    [[nodiscard]] virtual IDeckBuilder* DeckBuilder() { return nullptr; }
    [[nodiscard]] virtual ILeaderboardPanel* LeaderboardPanel() { return nullptr; }
    [[nodiscard]] virtual ILootboxPanel* LootboxPanel() { return nullptr; }
    [[nodiscard]] virtual ICoinsView* CoinsView() { return nullptr; }
    [[nodiscard]] virtual ILevelUpPanel* LevelUpPanel() { return nullptr; }
    [[nodiscard]] virtual IMissionsPanel* MissionsPanel() { return nullptr; }
    [[nodiscard]] virtual IPhoneNumberVerificationPanel* PhoneNumberVerificationPanel() { return nullptr; }
    [[nodiscard]] virtual IShopPanel* ShopPanel() { return nullptr; }
    [[nodiscard]] virtual ICoinShop* CoinShopPanel() { return nullptr; }
};

// Menu.MenuManager's class-wide values: they live for the app run, a restart keeps them, and
// every login reply overwrites them.
struct MenuState {
    MenuState() = delete;
    // Coins a match costs.
    static inline int GameEntryFee = 0;
    // The demo match behind the menu.
    static inline GameCore::Shared::Models::Level LastGameLevel;
    static inline int LastGameBotsCount = 0;
};

// The live menu controller, or nullptr.
[[nodiscard]] inline IMenu* Menu() { return Target<IMenu>::Get(); }

} // namespace Listeners::Targets
