/*
 * Fills one mission row from server data and carries its claim through. Bind has to come first, as
 * it stores the elements that Initialize writes to and hooks up the button. A click sends the
 * claim, switches the row to its claimed look without waiting for an answer, and tells subscribers
 * through Claimed. Elements that are null are skipped.
 */
#include "Menu/Missions/MissionItem.h"

#include "Content/Layouts/MissionsLayout.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/Listeners/Targets/Target.h"
#include "Menu/MenuPanelSlots.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

#include <algorithm>

namespace Menu::Missions {

void MissionItem::Bind(const Content::Layouts::MissionRowElements& e)
{
    root = e.root;
    // The token tells later whether the root element still exists, which the raw pointer cannot.
    rootLife = e.root != nullptr ? e.root->LifeToken() : std::weak_ptr<void>{};
    description = e.description;
    progressText = e.progressText;
    rewardAmountText = e.rewardAmountText;
    rewardAmountTextStroke = e.rewardAmountTextStroke;
    progressFill = e.progressFill;
    rewardIcon = e.rewardIcon;
    claimButton = e.claimButton;
    claimEffect = e.claimEffect;
    claimedMark = e.claimedMark;
    if (claimButton != nullptr)
        claimClick = claimButton->Clicked.Subscribe([this] { OnClaimButtonClicked(); });
}

float MissionItem::Progress(std::int64_t current, std::int64_t target)
{
    // Avoids dividing by zero or less: a target of 0 with a value of 0 gives a full bar. Otherwise
    // 3 of 4 gives 0.75 and 5 of 4 is held at 1.
    if (target <= 0)
        return Completed(current, target) ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(static_cast<double>(current) / static_cast<double>(target), 0.0, 1.0));
}

void MissionItem::Initialize(const GameCore::Shared::DTO::MissionDto& data)
{
    id = data.Id;
    _amount = data.RewardAmount;
    const std::string amount = std::to_string(data.RewardAmount);
    if (progressText != nullptr)
        progressText->text = std::to_string(data.CurrentValue) + "/" + std::to_string(data.TargetValue);
    if (rewardAmountText != nullptr)
        rewardAmountText->text = amount;
    if (rewardAmountTextStroke != nullptr)
        rewardAmountTextStroke->text = amount;
    if (description != nullptr)
        description->text = data.Description;
    if (progressFill != nullptr)
        progressFill->fillAmount = Progress(data.CurrentValue, data.TargetValue);
    isClaimed = data.IsClaimed;
    isCompleted = Completed(data.CurrentValue, data.TargetValue);
    // The claimed look is only ever put on here, never taken off, so a mission that comes back
    // unclaimed needs a fresh row, which MissionsPanel makes for every list.
    if (isClaimed)
        ShowClaimed();
    const bool claimable = isCompleted && !isClaimed;
    Show(claimButton, claimable);
    Show(claimEffect, claimable);
}

void MissionItem::ShowClaimed()
{
    Show(claimedMark, true);
    if (rewardIcon != nullptr)
        rewardIcon->tintColor = ClaimedColor;
    for (Engine::UI::Label* text : {rewardAmountText, rewardAmountTextStroke})
        if (text != nullptr)
            text->style.color = ClaimedColor;
}

void MissionItem::OnClaimButtonClicked()
{
    // A row that is not done has no claim to send, whatever shows it.
    if (isClaimed || !isCompleted)
        return;
    SendRequest(GameCore::Shared::ListenerKeys::ClaimMission, GameCore::Shared::DTO::ClaimMissionRequestDto{id});
    // Set straight after sending, so a second click returns at the check above and sends no second
    // claim.
    isClaimed = true;
    // The coins fly from the button the pointer pressed, where it was last laid out.
    if (auto* effect = Listeners::Targets::Target<ICoinsEffect>::Get(); effect != nullptr && claimButton != nullptr)
        effect->ShowEffect(claimButton->WorldPosition(), std::min(_amount, MaxCoinsShown));
    Show(claimButton, false);
    Show(claimEffect, false);
    ShowClaimed();
    // MissionsPanel notes the id from this event and compares it with the next list.
    Claimed.Invoke(id);
}

void MissionItem::OnDestroy()
{
    // The click handler holds this row's pointer, so the binding is dropped before the row goes.
    claimClick = {};
    // If the document has already destroyed the root, the pointer dangles; the expired token keeps
    // it from being used.
    if (root != nullptr && !rootLife.expired())
        root->RemoveFromHierarchy();
}

} // namespace Menu::Missions
