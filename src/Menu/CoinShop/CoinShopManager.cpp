/*
 * Loads the coin shop when it is opened and turns the answer into two lists of rows, free coins
 * and packs for sale. LoadShop sends the request, and HandleGetAvailableCoinShopItemsResponse ends
 * the loading state and updates the rows. The free rows share one claimLock, which is released
 * when the coin balance is updated.
 */
#include "Menu/CoinShop/CoinShopManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Menu/CoinsView.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shop/RowList.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

namespace Menu::CoinShop {

namespace DTO = GameCore::Shared::DTO;

namespace {

// The pointers refer into the given vector, so they are good only while the response lives and its
// lists stay unchanged.
template <class Record>
std::vector<const Record*> Pointers(const std::vector<Record>& records)
{
    std::vector<const Record*> pointers;
    pointers.reserve(records.size());
    for (const auto& record : records)
        pointers.push_back(&record);
    return pointers;
}

} // namespace

void CoinShopManager::Awake()
{
    if (opened != nullptr)
        subscriptions += opened->Subscribe([this] { LoadShop(); });
    if (coinsView != nullptr)
        subscriptions += coinsView->CoinsUpdated.Subscribe([this](int) { claimLock.Release(); });
    // A change of the shared lock reaches all free rows, not just the one whose claim caused it.
    subscriptions += claimLock.Changed.Subscribe([this](bool locked) {
        for (const auto& row : freeCoinItems)
            row->ApplyLock(locked);
    });
}

void CoinShopManager::OnDestroy() { subscriptions.Clear(); }

void CoinShopManager::LoadShop()
{
    // Once an answer has come, later openings keep the rows and send nothing.
    if (_loading || _loaded)
        return;
    SendRequest(GameCore::Shared::ListenerKeys::GetCoinShopItems, std::string());
    Show(loadingPanel, true);
    _loading = true;
    // If no answer comes, this clears the flag after LoadingSeconds, so the next opening can ask
    // again.
    Utilities::Extensions::After(this, LoadingSeconds, [this] { _loading = false; });
}

void CoinShopManager::HandleGetAvailableCoinShopItemsResponse(const DTO::GetCoinShopItemsResponseDto& response)
{
    _loading = false;
    _loaded = true;
    Show(loadingPanel, false);
    Show(freeCoinsSection, !response.FreeCoinItems.empty());
    Shop::UpdateRows(freeCoinItems, Pointers(response.FreeCoinItems), freeCoinsParent, [this](Engine::UI::Element& parent) {
        auto row = std::make_unique<FreeCoinItem>();
        if (freeCoinItemPrefab)
            freeCoinItemPrefab(parent, *row);
        row->purchaseLock = &claimLock;
        row->lockOwner = this;
        return row;
    }, [](FreeCoinItem& row, const DTO::FreeCoinItemDto& item) { row.Initialize(item.Id, item.Name, item.Amount, item.Image, item.Claimed); });
    Shop::UpdateRows(shopItems, Pointers(response.AvailableItems), shopItemsParent, [this](Engine::UI::Element& parent) {
        auto row = std::make_unique<CoinShopItem>();
        if (shopItemPrefab)
            shopItemPrefab(parent, *row);
        return row;
    }, [](CoinShopItem& row, const DTO::CoinShopItemDto& item) {
        row.Initialize(item.Id, item.Name, item.Image, item.Price, item.PriceOffer, item.Amount);
    });
}

} // namespace Menu::CoinShop
