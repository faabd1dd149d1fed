#pragma once
// The level-up dialog: the new level, a greeting, and one cell per thing the level unlocks. The
// "e56" handler opens it a second after the badge shows the new level; its own button closes it.
//
// Points of attention:
// - Each opening replaces the cells of the one before: a later level-up shows its own items
//   only. Without items the heading of the list is hidden.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Menu/MenuPanelSlots.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu::LevelUp_Panel {

class UnlockedItem;

class LevelUpPanel final : public Engine::Core::Component, public Listeners::Targets::ILevelUpPanel, public IDialog {
public:
    // A cell's elements, made under the list.
    struct ItemElements {
        Engine::UI::Element* root = nullptr;
        Engine::UI::Element* holder = nullptr;
        Engine::UI::Image* itemHolderImage = nullptr;
        Engine::UI::Label* nameText = nullptr;
    };

    // Set with the scene.
    Engine::UI::Element* root = nullptr; // shown while the dialog is open
    Engine::UI::Label* levelText = nullptr;
    Engine::UI::Label* titleText = nullptr;
    Engine::UI::Element* unlockedItemsParent = nullptr;
    std::function<ItemElements(Engine::UI::Element& parent)> unlockedItemPrefab;
    // The card template of a Card item's widget.
    std::function<Engine::UI::Element&(Engine::UI::Element& parent)> cardPrefab;
    Engine::UI::Element* unlockedItemsLabel = nullptr;
    Engine::UI::Button* closeButton = nullptr;

    // The greeting with the level in it; its first line is sized by the tag.
    [[nodiscard]] static std::string Title(std::uint32_t level);

    void ShowPanel(std::uint32_t newLevel, const std::vector<GameCore::Shared::DTO::UnlockedItemData>& items) override;
    [[nodiscard]] bool IsShown() const override;
    void HidePanel() override;

    [[nodiscard]] const std::vector<UnlockedItem*>& Items() const { return _items; }

protected:
    void Awake() override;

private:
    void RemoveItems();

    std::vector<UnlockedItem*> _items;
    Engine::Core::RoutineHandle showItems;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace Menu::LevelUp_Panel
