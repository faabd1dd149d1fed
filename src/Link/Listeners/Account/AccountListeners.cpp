/*
 * Applies the server's account messages to the ClientData record and to whichever screens exist at
 * that moment. Handlers that change the record write it before they touch the menu, because
 * several refresh calls carry no value. Each screen or panel is looked up when needed and skipped
 * when the lookup gives null, so the record is updated even without a menu. The handlers finish
 * before they return; only the level-up announcement goes on later, as a task in its own scope.
 */
#include "Link/Listeners/Account/AccountListeners.h"

#include "Link/ClientData.h"
#include "Engine/Storage/Preferences.h"
#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/LoginScreen.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Link/Listeners/Targets/PictureCache.h"
#include "Services/WaiterService.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Engine/Core/Utilities/Utils.h"

namespace Listeners {

using Targets::Menu;
using Targets::Target;

void Login::Config() { Name = ListenerKeys::Login; }

Engine::Core::Task<void> Login::OnMessageReceived(std::optional<DTO::LoginResponseDto> response)
{
    // A reply without its user signs nobody in: the record stays signed out, so the menu asks
    // again at its next start instead of taking id 0 and an empty name for the run.
    if (!response || !response->User) {
        Logger::LogError("ServerListeners | Login | the reply carries no user; the login failed");
        co_return;
    }
    // Every other null is settled before the first write, so a short reply never leaves the
    // record half filled.
    DTO::LoginResponseDto reply = std::move(*response);
    // Only User, MenuGame and SplashScreen are moved out of the reply, so GameEntryFee and IsNew
    // can still be read from it further down.
    const DTO::GameUserDto user = std::move(*reply.User);
    const DTO::MenuGameData menuGame = OrEmpty(std::move(reply.MenuGame), "Login", "MenuGame");
    const DTO::SplashScreenDto splash = OrEmpty(std::move(reply.SplashScreen), "Login", "SplashScreen");

    Logger::Log("ServerListeners | Login | DisplayName: " + user.DisplayName + ", Id: " + std::to_string(user.Id));

    // The whole record and the entry fee are in place before the first menu call below, so a panel
    // opened by this login finds the new account's values.
    ClientData::LoggedIn = true;
    ClientData::Id = user.Id;
    ClientData::DisplayName = user.DisplayName;
    ClientData::Avatar = user.Avatar;
    ClientData::Level = user.Level;
    ClientData::XpProgress = user.XpProgress;
    ClientData::Coins = user.Coins;
    ClientData::VerifiedPhoneNumber = user.VerifiedPhoneNumber;

    Targets::MenuState::GameEntryFee = reply.GameEntryFee;

    // This does not depend on the tutorial check that follows: a new user who has not completed
    // the tutorial gets the name panel first and then ForcePlayTutorial as well.
    if (reply.IsNew)
        if (auto* menu = Menu())
            if (auto* panel = menu->ChangeNamePanel())
                panel->ShowPanel(user.DisplayName, true);

    // A user who has completed the tutorial gets the splash settings stored and the menu filled
    // from menuGame. For others the splash is left unstored, and only the level and bot count of
    // menuGame are used.
    if (user.IsTutorialCompleted) {
        auto& preferences = Engine::Storage::Preferences::Current();
        preferences.Set(Utilities::PreferenceKeys::LoadingSplash, splash.ImageName);
        preferences.Set(Utilities::PreferenceKeys::LoadingSplashUrl, splash.ImageUrl);
        preferences.Set(Utilities::PreferenceKeys::LoadingSplashDuration, splash.Duration);
        // The name and address are already in the preferences at this point, so they are kept even
        // when there is no picture cache to load the sprite now.
        if (auto* cache = Target<Targets::IPictureCache>::Get())
            cache->LoadExternalSprite(splash.ImageName, splash.ImageUrl);
        if (auto* menu = Menu())
            menu->HandleOnLogin(menuGame);
    } else {
        // Both values are set before the menu is asked to start the tutorial, and they are set
        // even when there is no menu.
        Targets::MenuState::LastGameLevel = menuGame.Level;
        Targets::MenuState::LastGameBotsCount = menuGame.BotsCount;
        if (auto* menu = Menu())
            menu->ForcePlayTutorial();
    }
    co_return;
}

void SetAuthToken::Config() { Name = ListenerKeys::SetAuthToken; }

Engine::Core::Task<void> SetAuthToken::OnMessageReceived(std::optional<DTO::SetAuthTokenDto> response)
{
    const DTO::SetAuthTokenDto data = OrEmpty(std::move(response), "SetAuthToken", "SetAuthTokenDto");
    // The login screen is the only receiver and nothing is stored here, so without that screen the
    // message has no effect.
    if (auto* login = Target<Targets::ILoginScreen>::Get())
        login->HandleSetAuthToken(data);
    co_return;
}

void RequestVerificationCode::Config() { Name = ListenerKeys::RequestVerificationCode; }

Engine::Core::Task<void> RequestVerificationCode::OnMessageReceived(
    std::optional<DTO::RequestVerificationCodeResponseDto> response)
{
    const DTO::RequestVerificationCodeResponseDto data =
        OrEmpty(std::move(response), "RequestVerificationCode", "RequestVerificationCodeResponseDto");
    // The same reply goes to the login screen and to the menu's verification panel, whichever of
    // them exist; neither excludes the other.
    if (auto* login = Target<Targets::ILoginScreen>::Get())
        login->HandleRequestVerificationCode(data);
    if (auto* menu = Menu())
        if (auto* panel = menu->PhoneNumberVerificationPanel())
            panel->HandleRequestVerificationCode(data);
    co_return;
}

void ShowPhoneVerificationPanel::Config() { Name = ListenerKeys::ShowPhoneVerificationPanel; }

Engine::Core::Task<void> ShowPhoneVerificationPanel::OnMessageReceived(
    std::optional<DTO::ShowPhoneVerificationPanelDto> response)
{
    const DTO::ShowPhoneVerificationPanelDto data =
        OrEmpty(std::move(response), "ShowPhoneVerificationPanel", "ShowPhoneVerificationPanelDto");
    // A message that hides the panel also marks the phone as verified, with or without a menu. A
    // message that shows it leaves the flag as it was and does not reset it to false.
    if (!data.Show)
        ClientData::VerifiedPhoneNumber = true;
    if (auto* menu = Menu()) {
        if (data.Show) {
            if (auto* panel = menu->PhoneNumberVerificationPanel())
                panel->ShowPanel();
        } else {
            if (auto* profile = menu->ProfileView())
                profile->OnButtonClose();
            if (auto* panel = menu->PhoneNumberVerificationPanel())
                panel->HidePanel();
        }
    }
    co_return;
}

void UpdateName::Config() { Name = ListenerKeys::UpdateName; }

Engine::Core::Task<void> UpdateName::OnMessageReceived(std::optional<DTO::UpdateNameResponseDto> response)
{
    const DTO::UpdateNameResponseDto data = OrEmpty(std::move(response), "UpdateName", "UpdateNameResponseDto");
    // Stored whether or not the name was taken: the server chooses what it sends as NewName.
    ClientData::DisplayName = data.NewName;
    if (auto* menu = Menu()) {
        if (auto* badge = menu->MenuProfile())
            badge->UpdateDisplayName();
        // ShowProfile serves as the refresh here. Without the IsShown check, a name change would
        // open a profile the user had not opened.
        if (auto* profile = menu->ProfileView(); profile != nullptr && profile->IsShown())
            menu->ShowProfile();
        // Of the three views only this panel is told whether the name was taken; the badge and the
        // profile are just refreshed.
        if (auto* panel = menu->ChangeNamePanel())
            panel->OnChangeNameResponse(data.NewName, data.IsTaken);
    }
    co_return;
}

void UpdateAvatar::Config() { Name = ListenerKeys::UpdateAvatar; }

Engine::Core::Task<void> UpdateAvatar::OnMessageReceived(std::string response)
{
    ClientData::Avatar = response;
    if (auto* menu = Menu()) {
        if (auto* badge = menu->MenuProfile())
            badge->UpdateAvatar();
        // As with the name, only a profile that is already open is shown again.
        if (auto* profile = menu->ProfileView(); profile != nullptr && profile->IsShown())
            menu->ShowProfile();
    }
    co_return;
}

void GetAvailableAvatars::Config() { Name = ListenerKeys::GetAvailableAvatars; }

Engine::Core::Task<void> GetAvailableAvatars::OnMessageReceived(std::vector<std::string> response)
{
    // The list is not kept: without the panel it is dropped. The current avatar goes along with
    // it, taken from the record at this moment.
    if (auto* menu = Menu())
        if (auto* panel = menu->ChangeAvatarPanel())
            panel->SetAvatars(response, ClientData::Avatar);
    co_return;
}

void UpdateCoins::Config() { Name = ListenerKeys::UpdateCoins; }

Engine::Core::Task<void> UpdateCoins::OnMessageReceived(int response)
{
    Logger::Log("ServerListeners | UpdateCoins | New coins amount: " + std::to_string(response));
    // The payload is the new total, not a difference: with 300 coins stored, a message of 50
    // leaves 50.
    ClientData::Coins = response;
    if (auto* menu = Menu())
        if (auto* coins = menu->CoinsView())
            coins->UpdateCoins(response);
    co_return;
}

void UpdateXpProgress::Config() { Name = ListenerKeys::UpdateXpProgress; }

Engine::Core::Task<void> UpdateXpProgress::OnMessageReceived(float response)
{
    // Stored first, because the badge's update takes no argument. The value replaces the old
    // progress and is not added to it.
    ClientData::XpProgress = response;
    if (auto* menu = Menu())
        if (auto* badge = menu->MenuProfile())
            badge->UpdateXpProgress();
    co_return;
}

void LevelUp::Config() { Name = ListenerKeys::LevelUp; }

Engine::Core::Task<void> LevelUp::OnMessageReceived(std::optional<DTO::LevelUpDto> response)
{
    DTO::LevelUpDto data = OrEmpty(std::move(response), "LevelUp", "LevelUpDto");
    // The level is recorded at once, although its announcement may come later or be dropped.
    ClientData::Level = data.Level;
    // The callback may run after this method has returned, so it owns its level and items instead
    // of referring to the local data. It holds the scope weakly: if the scope is gone by then,
    // lock gives null and nothing is announced. Because the items are moved out when it runs, the
    // callback is good for one run only.
    WaiterService::InvokeInMenu(
        [scope = std::weak_ptr(announcements), level = data.Level, items = std::move(data.UnlockedItems)]() mutable {
            if (auto live = scope.lock())
                live->Spawn(Announce(level, std::move(items)));
        });
    co_return;
}

// The parameters are taken by value so that the coroutine keeps its own level and items across the
// delay, after the callback that started it has gone.
Engine::Core::Task<void> LevelUp::Announce(std::uint32_t level, std::vector<DTO::UnlockedItemData> unlockedItems)
{
    // The level-up shows in the menu or not at all: a failure of a panel goes no further.
    try {
        if (auto* menu = Menu())
            if (auto* badge = menu->MenuProfile())
                badge->UpdateLevel();
        co_await Utilities::Utils::DelayForSeconds(1);
        // The menu is looked up again because it may have gone during the one-second wait; a
        // pointer from before the delay must not be reused. The badge changes at once and the
        // panel follows a second later.
        if (auto* menu = Menu())
            if (auto* panel = menu->LevelUpPanel())
                panel->ShowPanel(level, unlockedItems);
    } catch (const std::exception& failure) {
        // The exception stops here, so the task ends normally and its scope sees no failure.
        Logger::LogWarning(std::string("ServerListeners | LevelUp | dropped: ") + failure.what());
    }
}

} // namespace Listeners
