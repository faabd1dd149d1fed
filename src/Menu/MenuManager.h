#pragma once
// The menu scene's controller: one per loaded menu scene.
//
// It signs the user in with the stored login token ("e62"), fills the badge, the coins and the
// play button from the reply, runs a muted demo match of computer players in the game scene
// behind the menu (or sends a user who has not finished the tutorial down the tutorial road),
// starts and cancels matchmaking, and answers the back key. The handlers of server events reach
// it through Listeners::Targets::IMenu while it lives.
//
// Filling it: the menu scene's assembly adds the component, sets the tab bar, the badge, the coin
// counter, the connecting cover and the play button, and lets the panel builders put their
// dialogs into the slots below (MenuScene.h). Every slot may stay empty: what needs an absent
// panel does nothing.
//
// Points of attention:
// - Every wait (the play button's lock, the menu data's delay, the wait for the game scene's
//   controller) belongs to this component and ends with it. The tutorial road's tail, which
//   outlives the menu scene it unloads, runs on a kept owner instead.
// - The road of a scene start (token login, return from a match) is decided once, when the
//   controller starts.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/LiveInstance.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Menu/MenuPanelSlots.h"
#include "Menu/MenuProfile.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Label;
} // namespace Engine::UI

namespace Menu {

class CoinsView;
class MenuTabManager;

// The deck editor and the daily missions as the menu data starts them.
class IDeckBuilderPanel : public Listeners::Targets::IDeckBuilder {
public:
    virtual void LoadCards() = 0;
    virtual void ShrinkCard() = 0;
};
class IMissionsListPanel : public Listeners::Targets::IMissionsPanel {
public:
    virtual void LoadMissions() = 0;
};

class MenuManager final : public Engine::Core::Component, public Listeners::Targets::IMenu {
public:
    MenuManager();
    ~MenuManager() override;

    static inline Engine::Core::LiveInstance<MenuManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Lowest user level that may open the lootbox shop.
    static constexpr int MinimumLevelForShop = 3;
    // The play button's lock after a press, and the wait before the menu data's requests.
    static constexpr float PlayButtonLockSeconds = 3;
    static constexpr float MenuDataDelaySeconds = 0.05f;
    // Coins that fly at most from the play button after a match.
    static constexpr int MaxRewardCoinsShown = 30;
    // Laps of the demo match: it never ends on its own.
    static constexpr int DemoMatchLaps = 99;
    // Seats of the demo match, whatever the login reply names.
    static constexpr int MinimumDemoSeats = 2;
    static constexpr int MaximumDemoSeats = 4;

    // Set with the scene.
    Menu::MenuTabManager* tabManager = nullptr;
    Menu::MenuProfile menuProfile;
    Menu::CoinsView* coinsView = nullptr;
    Engine::UI::Element* connectingPanel = nullptr;
    Engine::UI::Button* startMatchmakingButton = nullptr;
    Engine::UI::Label* startMatchmakingButtonText = nullptr;
    Engine::UI::Element* shopButtonLock = nullptr;
    Engine::UI::Element* gameRatePanel = nullptr;
    Engine::UI::Element* debugConsole = nullptr;
    // The rating dialog's buttons.
    Engine::UI::Button* rateButton = nullptr;
    Engine::UI::Button* rateNotNowButton = nullptr;
    Engine::UI::Button* rateDontShowAgainButton = nullptr;

    // The panel slots, filled by the panel builders.
    IChangeNameDialog* changeNamePanel = nullptr;
    IChangeAvatarDialog* changeAvatarPanel = nullptr;
    IProfileDialog* profileView = nullptr;
    Listeners::Targets::IPhoneNumberVerificationPanel* phoneNumberVerificationPanel = nullptr;
    Listeners::Targets::IChallengeRequestPanel* challengeRequestPanel = nullptr;
    IMatchmakingPanel* matchmakingPanel = nullptr;
    Engine::UI::Label* estimatedTimeText = nullptr;
    Engine::UI::Button* matchmakingPanelCancelButton = nullptr;
    IDeckBuilderPanel* deckBuilder = nullptr;
    IMissionsListPanel* missionsPanel = nullptr;
    Listeners::Targets::ILeaderboardPanel* leaderboardPanel = nullptr;
    Listeners::Targets::IShopPanel* shopPanel = nullptr;
    Listeners::Targets::ICoinShop* coinShopPanel = nullptr;
    Listeners::Targets::ILevelUpPanel* levelUpPanel = nullptr;
    Listeners::Targets::ILootboxPanel* lootboxPanel = nullptr;

    // Entry points of the server's handlers (IMenu).
    void HandleOnLogin(const GameCore::Shared::DTO::MenuGameData& data) override;
    void ForcePlayTutorial() override;
    void EnableMatchmakingPanel(int estimatedTime, bool canCancel, const std::string& tip) override;
    void HandleCancelMatchmaking() override;
    void SendDeviceInformation() override;
    void ShowProfile() override;
    void ShowDebugConsole() override;
    void ShowRatePanel() override;

    // Bound to the menu's controls.
    void ButtonStartMatchmaking();
    void CancelMatchMaking();
    void OpenShop();
    void OpenRenamePanel();
    void OpenAvatarPanel();
    void RateApp();
    void RateNotNow();
    void RateDontShowAgain();

    // Used by the other menu panels.
    void Logout();
    void RequestForLootbox();

    // The demo match behind the menu, and its restart after a match or a cancelled wait.
    void StartMenuGameplay(const GameCore::Shared::Models::Level& level, int botsCount);
    void ReStartMenuGameplay();
    void SetMenuData();
    // The back key's handling, as a press in this frame sets it off.
    void HandleBackKey();

    [[nodiscard]] float LastBackTimeInMainPanel() const { return _lastBackTimeInMainPanel; }

    // The panels as the handlers see them.
    [[nodiscard]] Listeners::Targets::IProfileView* ProfileView() override { return profileView; }
    [[nodiscard]] Listeners::Targets::IMenuProfile* MenuProfile() override { return &menuProfile; }
    [[nodiscard]] Listeners::Targets::IChangeNamePanel* ChangeNamePanel() override { return changeNamePanel; }
    [[nodiscard]] Listeners::Targets::IChangeAvatarPanel* ChangeAvatarPanel() override { return changeAvatarPanel; }
    [[nodiscard]] Listeners::Targets::IChallengeRequestPanel* ChallengeRequestPanel() override { return challengeRequestPanel; }
    [[nodiscard]] Listeners::Targets::IDeckBuilder* DeckBuilder() override { return deckBuilder; }
    [[nodiscard]] Listeners::Targets::ILeaderboardPanel* LeaderboardPanel() override { return leaderboardPanel; }
    [[nodiscard]] Listeners::Targets::ILootboxPanel* LootboxPanel() override { return lootboxPanel; }
    [[nodiscard]] Listeners::Targets::ICoinsView* CoinsView() override;
    [[nodiscard]] Listeners::Targets::ILevelUpPanel* LevelUpPanel() override { return levelUpPanel; }
    [[nodiscard]] Listeners::Targets::IMissionsPanel* MissionsPanel() override { return missionsPanel; }
    [[nodiscard]] Listeners::Targets::IPhoneNumberVerificationPanel* PhoneNumberVerificationPanel() override { return phoneNumberVerificationPanel; }
    [[nodiscard]] Listeners::Targets::IShopPanel* ShopPanel() override { return shopPanel; }
    [[nodiscard]] Listeners::Targets::ICoinShop* CoinShopPanel() override { return coinShopPanel; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SendLogin();
    // Unloads the game scene (waiting for it to go, when it was loaded) and loads it anew beside
    // the menu, so that what comes next finds an empty one.
    Engine::Core::Task<void> ReloadGameScene();
    Engine::Core::Task<void> RunMenuGameplay(GameCore::Shared::Models::Level level, int botsCount);
    Engine::Core::Task<void> RunReStart();
    Engine::Core::Task<void> RunTutorialRoad();
    void BindControls();

    float _lastBackTimeInMainPanel = -2;
    // Every demo start counts: an older one still waiting for its controller gives way.
    int gameplayGeneration = 0;
    std::optional<Listeners::Targets::Target<Listeners::Targets::IMenu>::Registration> registration;
    Engine::Core::Subscription tokenReady;
    std::vector<Engine::Core::Subscription> controls;
};

} // namespace Menu
