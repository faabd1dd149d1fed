/*
 * Shows an incoming challenge on a card and sends the user's answer. ShowChallengeRequest keeps
 * the sender's id, fills the card and starts both the countdown and the slide in. Update then
 * drains the countdown each frame and slides the card out when it ends. The buttons go through
 * Answer, which replies with the id kept from the latest challenge. All movement passes through
 * SlideTo, so one slide at a time drives the card.
 */
#include "Menu/ChallengeRequestPanel.h"

#include "Engine/Core/Time.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "Menu/ServerRequests.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"

#include <string>

namespace Menu {

namespace {

namespace DTO = GameCore::Shared::DTO;

void SetText(Engine::UI::Label* label, const std::string& text)
{
    if (label != nullptr)
        label->text = text;
}

} // namespace

void ChallengeRequestPanel::Awake()
{
    if (acceptButton != nullptr)
        buttons += acceptButton->Clicked.Subscribe([this] { AcceptRequest(); });
    if (rejectButton != nullptr)
        buttons += rejectButton->Clicked.Subscribe([this] { RejectRequest(); });
    SetAnchoredX(HiddenX);
}

namespace {

// Reads the centre's x back from the right style, the inverse of SetAnchoredXOf. A card with no
// right value yet counts as hidden.
float AnchoredXOf(const Engine::UI::Element& card)
{
    return card.style.right ? -card.style.right->value - ChallengeRequestPanel::HalfWidth : ChallengeRequestPanel::HiddenX;
}

// The style places the card's right edge and x its centre, hence the half width: ShownX -390 gives
// 390 - 340 = 50 units inside the screen edge, HiddenX 350 gives -690, which leaves the card's
// left edge 10 units outside.
void SetAnchoredXOf(Engine::UI::Element& card, float x) { card.style.right = Engine::UI::Px(-x - ChallengeRequestPanel::HalfWidth); }

} // namespace

float ChallengeRequestPanel::AnchoredX() const { return panel != nullptr ? AnchoredXOf(*panel) : HiddenX; }

void ChallengeRequestPanel::SetAnchoredX(float x)
{
    if (panel != nullptr)
        SetAnchoredXOf(*panel, x);
}

void ChallengeRequestPanel::SlideTo(float x, float seconds)
{
    if (panel == nullptr)
        return;
    const auto target = Engine::Tween::TweenTarget::Tracked(panel, panel->LifeToken());
    // A slide still under way is ended first, or two tweens would write the same style value in
    // turn.
    Engine::Tween::Kill(target);
    // The slide holds the card only: it ends silently with the card, whatever becomes of this
    // component.
    Engine::UI::Element* card = panel;
    Engine::Tween::To<float>(target, [card] { return AnchoredXOf(*card); }, [card](float v) { SetAnchoredXOf(*card, v); }, x,
                             seconds);
}

void ChallengeRequestPanel::ShowChallengeRequest(const DTO::ChallengeRequestNotificationDto& response)
{
    _senderId = response.SenderId;
    SetText(nameText1, response.SenderName);
    SetText(nameText2, response.SenderName);
    SetText(levelText, std::to_string(response.SenderLevel));
    SetText(coinText, std::to_string(response.RequiredCoins));
    if (avatarImage != nullptr)
        avatarImage->sprite = ResourceManager::GetAvatar(response.SenderAvatar);
    // The old slide must end before the jump to HiddenX, so that a new challenge starts from
    // outside even if the last card was still moving.
    if (panel != nullptr)
        Engine::Tween::Kill(Engine::Tween::TweenTarget::Tracked(panel, panel->LifeToken()));
    SetAnchoredX(HiddenX);
    SlideTo(ShownX, SlideInSeconds);
    // An expiry of zero or less gives an empty bar and no countdown: Update returns at once, and
    // the card stays until it is answered or hidden.
    _timerTotal = _timer = response.ExpiryTime;
    if (timerImage != nullptr)
        timerImage->fillAmount = _timer > 0 ? 1 : 0;
}

void ChallengeRequestPanel::Update()
{
#ifndef NDEBUG
    const auto& input = Engine::Platform::InputState::Current();
    const bool typing = document != nullptr && document->FocusedElement() != nullptr;
    if (input.GetKeyDown(Engine::Platform::Key::P) && !typing) {
        DTO::ChallengeRequestNotificationDto test;
        test.SenderId = 1;
        test.SenderName = "Test";
        test.ExpiryTime = 10;
        test.SenderLevel = 10;
        test.RequiredCoins = 100;
        test.SenderAvatar = "Default";
        ShowChallengeRequest(test);
    }
#endif
    if (_timer <= 0)
        return;
    _timer -= Engine::Core::Time::deltaTime;
    // The last frame can take the timer below zero, so it is clamped for the bar: with 2.5 of 10
    // seconds left the fill is 0.25, at -0.01 it is 0.
    if (timerImage != nullptr)
        timerImage->fillAmount = _timerTotal > 0 ? std::max(_timer, 0.0f) / _timerTotal : 0;
    // Runs once for a countdown, since the next frame leaves at the check above.
    if (_timer <= 0)
        SlideTo(HiddenX, SlideOutSeconds);
}

void ChallengeRequestPanel::Answer(bool accepted)
{
    SendRequest(GameCore::Shared::ListenerKeys::ChallengeResponse, DTO::ChallengeResponseDto{_senderId, accepted});
    SlideTo(HiddenX, SlideOutSeconds);
}

void ChallengeRequestPanel::AcceptRequest() { Answer(true); }
void ChallengeRequestPanel::RejectRequest() { Answer(false); }
void ChallengeRequestPanel::HideChallengeRequest() { SlideTo(HiddenX, SlideOutSeconds); }

} // namespace Menu
