#include "Menu/MenuManager.h"

namespace Menu {

MenuManager::MenuManager() = default;
MenuManager::~MenuManager() = default;

void MenuManager::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
}

void MenuManager::Start() {}
void MenuManager::Update() {}

void MenuManager::OnDestroy()
{
    registration.reset();
}

void MenuManager::HandleOnLogin(const GameCore::Shared::DTO::MenuGameData&) {}
void MenuManager::ForcePlayTutorial() {}
void MenuManager::EnableMatchmakingPanel(int, bool, const std::string&) {}
void MenuManager::HandleCancelMatchmaking() {}
void MenuManager::SendDeviceInformation() {}
void MenuManager::ShowProfile() {}
void MenuManager::ShowDebugConsole() {}
void MenuManager::ShowRatePanel() {}
void MenuManager::ButtonStartMatchmaking() {}
void MenuManager::CancelMatchMaking() {}
void MenuManager::OpenShop() {}
void MenuManager::OpenRenamePanel() {}
void MenuManager::OpenAvatarPanel() {}
void MenuManager::RateApp() {}
void MenuManager::RateNotNow() {}
void MenuManager::RateDontShowAgain() {}
void MenuManager::Logout() {}
void MenuManager::RequestForLootbox() {}

Listeners::Targets::IMenuProfile* MenuManager::MenuProfile() { return nullptr; }
Listeners::Targets::ICoinsView* MenuManager::CoinsView() { return nullptr; }

} // namespace Menu
