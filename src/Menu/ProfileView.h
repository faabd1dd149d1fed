#pragma once
// The profile dialog: any player's name, rank, level, avatar and experience. On the user's own
// profile it offers rename, avatar, logout and (until the number is verified) the phone link; on
// another player's it offers a challenge ("e40") and a report of the chat line last tapped
// ("e53").
//
// Points of attention:
// - One profile request ("e38") is out at a time. Closing the dialog gives up the wait, and so
//   does a reply that has not come within LoadTimeoutSeconds: the dialog never stays stuck in its
//   loading state.
// - A challenge is sent once per player and menu visit: the button is off on that player's
//   profile only, and on again for the next player shown.
// - A report carries the tapped line's text only to the player who wrote it: a line of one player
//   is never reported against another.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Menu/MenuPanelSlots.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu {

class ProfileView final : public Engine::Core::Component, public IProfileDialog {
public:
    static constexpr float LoadTimeoutSeconds = 10;
    static constexpr float PopInSeconds = 0.2f;

    // The chat line last tapped, with its writer; the chat sets it, a report takes it.
    struct ChatLine {
        std::int64_t SenderId = 0;
        std::string Text;
    };
    static inline std::optional<ChatLine> LastMessageSelected;

    // Set with the scene.
    Engine::UI::Element* container = nullptr;
    Engine::UI::Element* panel = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* levelText = nullptr;
    Engine::UI::Label* rankText = nullptr;
    Engine::UI::Image* xpImage = nullptr;
    Engine::UI::Image* avatarImage = nullptr;
    Engine::UI::Button* buttonClose = nullptr;
    Engine::UI::Button* buttonChallenge = nullptr;
    Engine::UI::Button* buttonReport = nullptr;
    Engine::UI::Button* buttonLogout = nullptr;
    Engine::UI::Button* buttonLink = nullptr;
    Engine::UI::Button* buttonEditName = nullptr;
    Engine::UI::Button* buttonEditAvatar = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;

    void LoadProfile(std::int64_t userId) override;
    void ViewProfile(const GameCore::Shared::DTO::ViewProfileResponseDto& data) override;
    [[nodiscard]] bool IsShown() const override;
    void OnButtonClose() override;
    void OnButtonChallenge();
    void OnButtonReport();
    void OnButtonEditName();
    void OnButtonEditAvatar();
    void OnButtonLogout();
    void OnButtonLink();

    [[nodiscard]] bool Loading() const { return _loading; }
    [[nodiscard]] std::int64_t PlayerId() const { return _playerId; }

protected:
    void Awake() override;

private:
    void ShowButtons(bool own, bool other);

    std::int64_t _playerId = 0;
    bool _loading = false;
    std::set<std::int64_t> challenged;
    Engine::Core::RoutineHandle loadTimeout;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace Menu
