/*
 * Registers popups with the match under their target on Awake and releases the registration on
 * OnDestroy. Both kinds of popup show through ShowFor, which displays the root, tints the picture,
 * starts the clip and schedules the hiding for the clip's length. The root's display style is the
 * only on/off state, which IsOn reads back. The time-out popup fills in its gem penalty first and
 * then takes the same path.
 */
#include "Match/UI/NotificationPopups.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Scene/Animation.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <string>

namespace UI {

namespace {

using Match::Targets::Popup;

} // namespace

GameNotificationPopup::GameNotificationPopup() = default;
GameNotificationPopup::~GameNotificationPopup() = default;

void GameNotificationPopup::Awake()
{
    // Only the registration matching role is filled, so role has to be set before Awake runs; the
    // other optionals stay empty.
    switch (role) {
    case Popup::ExtraRound: extraRound.emplace(*this); break;
    case Popup::Blocked: blocked.emplace(*this); break;
    case Popup::Skipped: skipped.emplace(*this); break;
    case Popup::ExtraCycle: extraCycle.emplace(*this); break;
    }
    if (root != nullptr)
        root->style.display = Engine::UI::Display::None;
}

void GameNotificationPopup::OnDestroy()
{
    // Resetting an empty optional does nothing, so role need not be looked at again.
    extraRound.reset();
    blocked.reset();
    skipped.reset();
    extraCycle.reset();
}

bool GameNotificationPopup::IsOn() const
{
    return root != nullptr && root->style.display != Engine::UI::Display::None;
}

float GameNotificationPopup::ClipLength() const
{
    // No animation, no clip name or an unknown clip all give 0, which ShowFor then uses as the
    // delay before hiding.
    if (animationComponent == nullptr || animationComponent->playAutomatically.empty())
        return 0;
    const auto* clip = animationComponent->GetClip(animationComponent->playAutomatically);
    return clip != nullptr ? clip->length : 0;
}

void GameNotificationPopup::Show(Engine::Core::Color color)
{
    ShowFor(color);
}

void GameNotificationPopup::ShowFor(Engine::Core::Color color)
{
    if (root != nullptr)
        root->style.display = Engine::UI::Display::Flex;
    if (backgroundImage != nullptr)
        backgroundImage->tintColor = color;
    if (animationComponent != nullptr && !animationComponent->playAutomatically.empty())
        animationComponent->Play(animationComponent->playAutomatically);
    // The switch-off of an earlier show would cut this one short.
    switchOff.Stop();
    switchOff = Utilities::Extensions::After(this, ClipLength(), [this] {
        if (root != nullptr)
            root->style.display = Engine::UI::Display::None;
    });
}

TimeoutNotificationPopup::TimeoutNotificationPopup() = default;
TimeoutNotificationPopup::~TimeoutNotificationPopup() = default;

void TimeoutNotificationPopup::Awake()
{
    // The base Awake is not called, so this popup registers as timesUp only and not under the
    // inherited role, whose default is ExtraRound.
    timesUp.emplace(*this);
    if (root != nullptr)
        root->style.display = Engine::UI::Display::None;
}

void TimeoutNotificationPopup::OnDestroy()
{
    timesUp.reset();
}

void TimeoutNotificationPopup::Show(Engine::Core::Color color, int penalty)
{
    // A penalty of 5 shows the area with "-5"; for 0 the area is hidden and the old text stays
    // unseen.
    Engine::UI::SetDisplayed(gemsArea, penalty > 0);
    if (gemsText != nullptr && penalty > 0)
        gemsText->text = "-" + std::to_string(penalty);
    ShowFor(color);
}

} // namespace UI
