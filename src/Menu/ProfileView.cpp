/*
 * Shows one player's profile and turns its buttons into requests or menu calls. LoadProfile opens
 * the dialog with placeholders and sends the request; ViewProfile fills it from the reply and
 * picks the buttons by comparing the reply's user with ClientData::Id. The _loading flag blocks a
 * second request until a reply, a close or the timeout clears it. The button handlers act on
 * _playerId, which ViewProfile sets.
 */
#include "Menu/ProfileView.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "GameCore/Shared/DTO/ChatRecords.h"
#include "Link/ClientData.h"
#include "Menu/MenuManager.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <string>

namespace Menu {

namespace {

using Engine::UI::Display;
using Keys = GameCore::Shared::ListenerKeys;
namespace DTO = GameCore::Shared::DTO;

// Lets callers fill optional labels without checking each slot for null.
void SetText(Engine::UI::Label* label, const std::string& text)
{
    if (label != nullptr)
        label->text = text;
}

} // namespace

void ProfileView::Awake()
{
    // Skips empty slots. The method pointer is captured by value because the click comes long
    // after bind has returned.
    const auto bind = [this](Engine::UI::Button* button, void (ProfileView::*action)()) {
        if (button != nullptr)
            buttons += button->Clicked.Subscribe([this, action] { (this->*action)(); });
    };
    bind(buttonClose, &ProfileView::OnButtonClose);
    bind(buttonChallenge, &ProfileView::OnButtonChallenge);
    bind(buttonReport, &ProfileView::OnButtonReport);
    bind(buttonLogout, &ProfileView::OnButtonLogout);
    bind(buttonLink, &ProfileView::OnButtonLink);
    bind(buttonEditName, &ProfileView::OnButtonEditName);
    bind(buttonEditAvatar, &ProfileView::OnButtonEditAvatar);
}

// With both flags false every action button is hidden, as during loading. The phone link needs
// both an own profile and a number not yet verified.
void ProfileView::ShowButtons(bool own, bool other)
{
    Show(buttonEditName, own);
    Show(buttonEditAvatar, own);
    Show(buttonLogout, own);
    Show(buttonLink, own && !ClientData::VerifiedPhoneNumber);
    Show(buttonChallenge, other);
    Show(buttonReport, other);
}

void ProfileView::LoadProfile(std::int64_t userId)
{
    // A call made while another profile is loading is dropped, not queued.
    if (_loading)
        return;
    _loading = true;
    Show(container, true);
    Show(loadingPanel, true);
    // Placeholders replace the previous player's data, so it is not seen under the new request.
    SetText(nameText, "");
    SetText(rankText, "--");
    SetText(levelText, "-");
    if (avatarImage != nullptr)
        avatarImage->sprite = ResourceManager::GetAvatar("Default");
    ShowButtons(false, false);
    Show(buttonLogout, false);
    loadTimeout.Stop();
    // A reply that never comes must not leave the dialog waiting for the rest of the visit.
    loadTimeout = Utilities::Extensions::After(this, LoadTimeoutSeconds, [this] {
        _loading = false;
        Show(loadingPanel, false);
        Show(container, false);
    });
    // The result is not looked at: if no client took the request, the timeout closes the dialog
    // after 10 s.
    SendRequest(Keys::ViewProfile, DTO::ViewProfileRequestDto{userId});
}

void ProfileView::ViewProfile(const DTO::ViewProfileResponseDto& data)
{
    _loading = false;
    loadTimeout.Stop();
    Show(loadingPanel, false);
    _playerId = data.UserId;
    Show(container, true);
    if (panel != nullptr) {
        Engine::UI::Element* card = panel;
        const auto target = Engine::Tween::TweenTarget::Tracked(card, card->LifeToken());
        // A pop-in still running ends where it was heading, so the card's scale is its own.
        Engine::Tween::Kill(target, true);
        // Only x is read and it is used for both axes, so the card scales evenly. From a scale of
        // 1 the card starts at 0.7 and grows back to 1 in 0.2 s. If a tween stopped halfway at
        // 0.85 were not finished first, 0.85 would become the new full size and the card would
        // shrink with each reply.
        const float scale = card->style.scale.value_or(Engine::UI::Vector2{1, 1}).x;
        card->style.scale = Engine::UI::Vector2{0.7f * scale, 0.7f * scale};
        Engine::Tween::To<float>(
            target, [card] { return card->style.scale.value_or(Engine::UI::Vector2{1, 1}).x; },
            [card](float s) { card->style.scale = Engine::UI::Vector2{s, s}; }, scale, PopInSeconds);
    }
    SetText(nameText, data.DisplayName);
    // Zero and negative ranks are shown as "--", the same text as while loading.
    SetText(rankText, data.Rank <= 0 ? "--" : std::to_string(data.Rank));
    SetText(levelText, std::to_string(data.Level));
    if (avatarImage != nullptr)
        avatarImage->sprite = ResourceManager::GetAvatar(data.Avatar);
    // XpProgress is a percentage and fillAmount a fraction: 45 becomes 0.45.
    if (xpImage != nullptr)
        xpImage->fillAmount = data.XpProgress / 100.0f;
    const bool own = data.UserId == ClientData::Id;
    ShowButtons(own, !own);
    // Set again on every reply, since one button serves all players and may still be off from the
    // profile shown before.
    if (buttonChallenge != nullptr)
        buttonChallenge->SetInteractable(!challenged.contains(data.UserId));
}

bool ProfileView::IsShown() const { return container != nullptr && container->style.display != Display::None; }

void ProfileView::OnButtonClose()
{
    // Closing gives up a profile still on its way: the next LoadProfile asks again.
    _loading = false;
    loadTimeout.Stop();
    Show(loadingPanel, false);
    Show(container, false);
}

void ProfileView::OnButtonChallenge()
{
    if (buttonChallenge != nullptr)
        buttonChallenge->SetInteractable(false);
    // Remembering the player lets ViewProfile keep the button off when the same profile is opened
    // again.
    challenged.insert(_playerId);
    SendRequest(Keys::ChallengeRequest, DTO::ChallengeRequestDto{_playerId});
}

void ProfileView::OnButtonReport()
{
    // Taking the line also clears it, even when the check below refuses it, so another report
    // needs a newly tapped line.
    const std::optional<ChatLine> line = std::exchange(LastMessageSelected, std::nullopt);
    if (!line || line->Text.empty() || line->SenderId != _playerId)
        return;
    SendRequest(Keys::ReportChat, DTO::ChatReportRequest{_playerId, line->Text});
}

void ProfileView::OnButtonEditName()
{
    if (auto* menu = MenuManager::Instance.Get())
        menu->OpenRenamePanel();
}

void ProfileView::OnButtonEditAvatar()
{
    if (auto* menu = MenuManager::Instance.Get())
        menu->OpenAvatarPanel();
}

void ProfileView::OnButtonLogout()
{
    if (auto* menu = MenuManager::Instance.Get())
        menu->Logout();
}

void ProfileView::OnButtonLink()
{
    // The button's visibility was decided when the profile arrived; the number may have been
    // verified since, so it is checked again here.
    if (ClientData::VerifiedPhoneNumber) {
        UI::Toast::ToastManager::ShowMessage("شما قبلا شماره خود را ثبت کردید.", 5, true);
        return;
    }
    auto* menu = MenuManager::Instance.Get();
    if (menu != nullptr && menu->phoneNumberVerificationPanel != nullptr)
        menu->phoneNumberVerificationPanel->ShowPanel();
}

} // namespace Menu
