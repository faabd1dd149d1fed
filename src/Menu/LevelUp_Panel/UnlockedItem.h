#pragma once
// One cell of the level-up dialog: the name of what the new level unlocks and its look. A card
// shows as the card widget, a lootbox as its closed picture, a feature as the picture the
// manifest holds for its resource path, coins as the coin stack with a burst of coins from the
// cell.
//
// Points of attention:
// - Every text of the item is the server's: the card's Data is read through the one reader of
//   reward texts, and a feature's path is only ever a manifest name. What does not read or names
//   no picture shows the name alone and is logged (by kind, never by the text).
// - The cell's elements and its card widget go with its object; the burst waits for the end of
//   the frame (the cell is laid out by then) and is dropped with the cell.

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Style.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/CardData.h"

#include <functional>
#include <memory>

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Views {
class CardView;
}

namespace Menu::LevelUp_Panel {

class UnlockedItem final : public Engine::Core::Component {
public:
    // Coins a Coin item bursts (the burst flies at most UI::CoinsEffect::MaxCoins of them).
    static constexpr int CoinBurstAmount = 100;

    // Set by the dialog when it makes the cell.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* holder = nullptr;
    Engine::UI::Image* itemHolderImage = nullptr;
    Engine::UI::Label* nameText = nullptr;
    // Makes a card template inside the holder; gives the card's root.
    std::function<Engine::UI::Element&(Engine::UI::Element& parent)> cardPrefab;

    void Initialize(const GameCore::Shared::DTO::UnlockedItemData& data);

    [[nodiscard]] Views::CardView* Card() const { return card; }
    // Whether the holder shows a picture.
    [[nodiscard]] bool HolderShown() const;

protected:
    void OnDestroy() override;

private:
    void ShowPicture(const Engine::UI::Sprite& picture);
    void ShowCard(const GameCore::Shared::DTO::CardData& data);

    Views::CardView* card = nullptr;
    std::weak_ptr<void> rootLife;
};

} // namespace Menu::LevelUp_Panel
