#include "Menu/LevelUp_Panel/LevelUpPanel.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Menu/LevelUp_Panel/UnlockedItem.h"
#include "Menu/Shown.h"

namespace Menu::LevelUp_Panel {

std::string LevelUpPanel::Title(std::uint32_t level)
{
    return "<size=42>تبریک!</size>\nبه سطح " + std::to_string(level) + " رسیدی";
}

void LevelUpPanel::Awake()
{
    if (closeButton != nullptr)
        buttons += closeButton->Clicked.Subscribe([this] { HidePanel(); });
}

void LevelUpPanel::ShowPanel(std::uint32_t newLevel, const std::vector<GameCore::Shared::DTO::UnlockedItemData>& items)
{
    Show(root, true);
    if (levelText != nullptr)
        levelText->text = std::to_string(newLevel);
    if (titleText != nullptr)
        titleText->text = Title(newLevel);
    RemoveItems();
    if (items.empty()) {
        Show(unlockedItemsLabel, false);
        return;
    }
    Show(unlockedItemsLabel, true);
    for (const auto& data : items) {
        if (unlockedItemsParent == nullptr || !unlockedItemPrefab)
            break;
        const ItemElements elements = unlockedItemPrefab(*unlockedItemsParent);
        auto& object = Engine::Core::GameObject::Create("Unlocked Item", &gameObject());
        auto& item = Match::AddFilled<UnlockedItem>(object, [&](UnlockedItem& cell) {
            cell.root = elements.root;
            cell.holder = elements.holder;
            cell.itemHolderImage = elements.itemHolderImage;
            cell.nameText = elements.nameText;
            cell.cardPrefab = cardPrefab;
        });
        item.Initialize(data);
        _items.push_back(&item);
    }
    // The list shows from the end of the frame, laid out with all its cells.
    Show(unlockedItemsParent, false);
    showItems.Stop();
    showItems = Utilities::Extensions::AfterEndOfFrame(this, [this] { Show(unlockedItemsParent, true); });
}

bool LevelUpPanel::IsShown() const { return root != nullptr && root->style.display != Engine::UI::Display::None; }

void LevelUpPanel::HidePanel() { Show(root, false); }

void LevelUpPanel::RemoveItems()
{
    // The cells leave the list now; their objects (and card widgets) at the end of the frame.
    if (unlockedItemsParent != nullptr)
        unlockedItemsParent->Clear();
    // Off at once: a card widget made this frame must not start over elements already gone.
    for (UnlockedItem* item : _items) {
        item->gameObject().SetActive(false);
        Engine::Core::GameObject::Destroy(item->gameObject());
    }
    _items.clear();
}

} // namespace Menu::LevelUp_Panel
