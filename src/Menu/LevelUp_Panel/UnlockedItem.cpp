/*
 * Fills one cell of the level-up dialog from the data of a single unlocked item. Initialize writes
 * the name first, then chooses by item type between a card widget built under the holder and a
 * sprite on the holder's image, so the name remains when no look can be made. The public pointers
 * and the card factory have to be set before Initialize runs. OnDestroy takes the cell's element
 * out of the interface, guarded by the life token that Initialize took from it.
 */
#include "Menu/LevelUp_Panel/UnlockedItem.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/Models/RewardTexts.h"
#include "Link/Listeners/Targets/Target.h"
#include "Match/Views/CardView.h"
#include "Menu/MenuPanelSlots.h"
#include "Menu/UI/CoinsEffect.h"
#include "Shell/ResourceManager.h"

#include <algorithm>

namespace Menu::LevelUp_Panel {

namespace {

namespace DTO = GameCore::Shared::DTO;
using Type = DTO::UnlockableItemType;

} // namespace

void UnlockedItem::Initialize(const DTO::UnlockedItemData& data)
{
    // The root is a plain pointer that does not own the element, so the token is what later tells
    // the burst and OnDestroy whether the element still exists.
    if (root != nullptr)
        rootLife = root->LifeToken();
    if (nameText != nullptr)
        nameText->text = data.Name;
    switch (data.Type) {
    case Type::Card:
        if (auto cardData = GameCore::Shared::Models::RewardTexts::ReadUnlockedCard(data.Data))
            ShowCard(*cardData);
        else
            Logger::LogWarning("UnlockedItem | a card whose data does not read is shown by its name alone");
        break;
    case Type::LootBox:
        ShowPicture(ResourceManager::GetLootbox(data.Data).Closed);
        break;
    case Type::Feature:
        // A manifest name or nothing: the path is never a file's.
        if (auto picture = ResourceManager::GetSprite(data.Data))
            ShowPicture(*picture);
        else
            Logger::LogWarning("UnlockedItem | a feature without a known picture is shown by its name alone");
        break;
    case Type::Coin:
        ShowPicture(ResourceManager::GetCoinShopItem("Coin Stack"));
        // The burst target is looked up when the callback runs, not now, and the root is checked
        // again because the element may have gone in between.
        Utilities::Extensions::AfterEndOfFrame(this, [this] {
            auto* effect = Listeners::Targets::Target<ICoinsEffect>::Get();
            if (effect == nullptr || root == nullptr || rootLife.expired())
                return;
            effect->ShowEffect(root->WorldPosition(), std::min(CoinBurstAmount, UI::CoinsEffect::MaxCoins));
        });
        break;
    }
}

bool UnlockedItem::HolderShown() const
{
    return itemHolderImage != nullptr && itemHolderImage->style.display != Engine::UI::Display::None;
}

void UnlockedItem::ShowPicture(const Engine::UI::Sprite& picture)
{
    if (itemHolderImage == nullptr)
        return;
    itemHolderImage->sprite = picture;
    itemHolderImage->SetDisplayed(true);
}

void UnlockedItem::ShowCard(const DTO::CardData& data)
{
    if (holder == nullptr || !cardPrefab)
        return;
    // The card's object is made a child of this cell's object, and the card member only points at
    // the component without owning it.
    auto& object = Engine::Core::GameObject::Create("Unlocked Card " + data.Name, &gameObject());
    card = &object.AddComponent<Views::CardView>();
    card->Bind(cardPrefab(*holder));
    card->Initialize(data);
}

void UnlockedItem::OnDestroy()
{
    card = nullptr;
    // An empty token counts as expired, so the root is only touched if Initialize saw it and it is
    // still alive.
    if (root != nullptr && !rootLife.expired())
        root->RemoveFromHierarchy();
}

} // namespace Menu::LevelUp_Panel
