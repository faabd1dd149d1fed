#pragma once
// Handlers of the account events: the login reply and the login screen's replies, the phone
// link, the name, avatar, profile, coins, level and progress updates.
//
// Each writes ClientData first (whether or not a menu exists), then calls the menu, its panel
// or the login screen when that target is present.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "Link/Listeners/PanelListener.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e62": the login reply fills ClientData and starts the menu's road (demo match or tutorial). A
// reply without a user is a failed login: it is logged and changes nothing.
class Login final : public Brisko::Handlers::Listener<std::optional<DTO::LoginResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::LoginResponseDto> response) override;
};

// "e63": the login token for the login screen to store.
class SetAuthToken final : public Brisko::Handlers::Listener<std::optional<DTO::SetAuthTokenDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::SetAuthTokenDto> response) override;
};

// "e60": a verification code went out, for the login screen and the menu's phone-number panel.
class RequestVerificationCode final
    : public Brisko::Handlers::Listener<std::optional<DTO::RequestVerificationCodeResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::RequestVerificationCodeResponseDto> response) override;
};

// "e64"
class ShowPhoneVerificationPanel final
    : public Brisko::Handlers::Listener<std::optional<DTO::ShowPhoneVerificationPanelDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::ShowPhoneVerificationPanelDto> response) override;
};

// "e4": the rename reply. NewName becomes the display name, taken or not: the server decides what
// it sends there (the name the account keeps when the asked one is taken).
class UpdateName final : public Brisko::Handlers::Listener<std::optional<DTO::UpdateNameResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::UpdateNameResponseDto> response) override;
};

// "e5": the avatar now in use.
class UpdateAvatar final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::string response) override;
};

// "e39": the avatars on offer.
class GetAvailableAvatars final : public Brisko::Handlers::Listener<std::vector<std::string>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::vector<std::string> response) override;
};

// "e38": a player's profile for the profile dialog.
class ViewProfile final
    : public PanelListener<ViewProfile, DTO::ViewProfileResponseDto, Targets::IProfileView, &Targets::IMenu::ProfileView,
                           &Targets::IProfileView::ViewProfile> {
public:
    void Config() override { Name = ListenerKeys::ViewProfile; }
};

// "e55": the new coin balance.
class UpdateCoins final : public Brisko::Handlers::Listener<int> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(int response) override;
};

// "e66": percent of the current level.
class UpdateXpProgress final : public Brisko::Handlers::Listener<float> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(float response) override;
};

// "e56": the new level is stored at once; the badge and the level-up dialog wait for the menu,
// the dialog a second after the badge.
class LevelUp final : public Brisko::Handlers::Listener<std::optional<DTO::LevelUpDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::LevelUpDto> response) override;

private:
    static Engine::Core::Task<void> Announce(std::uint32_t level, std::vector<DTO::UnlockedItemData> unlockedItems);
    // Shared so that an action still waiting for the menu finds out when the handler is gone.
    std::shared_ptr<Engine::Core::TaskScope> announcements = std::make_shared<Engine::Core::TaskScope>("Listeners::LevelUp");
};

} // namespace Listeners
