/*
 * Shows the coin amount as text, then raises CoinsUpdated; enabling the component repeats this
 * with ClientData's amount.
 */
#include "Menu/CoinsView.h"

#include "Engine/UI/Label.h"
#include "Link/ClientData.h"

#include <string>

namespace Menu {

void CoinsView::OnEnable() { UpdateCoins(ClientData::Coins); }

void CoinsView::UpdateCoins(int amount)
{
    if (coinsText != nullptr)
        coinsText->text = std::to_string(amount);
    CoinsUpdated.Invoke(amount);
}

} // namespace Menu
