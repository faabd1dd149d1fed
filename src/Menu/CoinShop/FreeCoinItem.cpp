/*
 * Fills one gift row and turns a tap on it into a claim request. Initialize can run again on the
 * same row to refresh it, and the button's state comes from ApplyLock, which combines the gift's
 * own state with the shared lock. Sending a claim does not mark the gift as claimed here; _claimed
 * changes with the next Initialize.
 */
#include "Menu/CoinShop/FreeCoinItem.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shop/PurchaseLock.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"

namespace Menu::CoinShop {

void FreeCoinItem::Initialize(const std::string& itemId, const std::string& itemName, int rewardAmount, const std::string& icon,
                              bool claimed)
{
    _itemId = itemId;
    // The label's own caption is saved before it can be overwritten below, so a later unclaimed
    // refresh can restore it.
    if (claimLabel != nullptr && claimCaption.empty())
        claimCaption = claimLabel->text;
    if (nameText != nullptr)
        nameText->text = itemName;
    if (amountText != nullptr)
        amountText->text = std::to_string(rewardAmount);
    if (iconImage != nullptr)
        iconImage->sprite = ResourceManager::GetCoinShopItem(icon);
    _claimed = claimed;
    if (claimLabel != nullptr)
        claimLabel->text = claimed ? ClaimedText : claimCaption;
    ApplyLock(purchaseLock != nullptr && purchaseLock->Locked());
    if (claimButton != nullptr && !click.Active())
        click = claimButton->Clicked.Subscribe([this] { OnClaimButtonClick(); });
}

void FreeCoinItem::ApplyLock(bool locked)
{
    if (claimButton != nullptr)
        claimButton->SetInteractable(!_claimed && !locked);
}

void FreeCoinItem::OnClaimButtonClick()
{
    if (_claimed || (purchaseLock != nullptr && purchaseLock->Locked()))
        return;
    // The lock is taken after a successful send, so a failed one leaves the buttons usable.
    if (SendRequest(GameCore::Shared::ListenerKeys::ClaimFreeCoinItem, GameCore::Shared::DTO::ClaimFreeCoinItemDto{_itemId}) &&
        purchaseLock != nullptr && lockOwner != nullptr)
        purchaseLock->Lock(*lockOwner);
}

} // namespace Menu::CoinShop
