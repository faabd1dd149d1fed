#pragma once
// The avatar chooser: a grid of the avatars the server offers ("e39", asked for at every showing
// until a list has arrived), one of them selected with its ring, and a submit that sends the
// chosen one ("e5") when it differs from the user's.
//
// Points of attention:
// - Submitting before any avatar is selected (no list yet) sends nothing: the server has no
//   avatar called null.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Style.h"
#include "Menu/MenuPanelSlots.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
} // namespace Engine::UI

namespace Menu {

// One cell of the chooser.
class ChangeAvatarItem {
public:
    using Action = std::function<void(const std::string&, const Engine::UI::Sprite&)>;

    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* avatarImage = nullptr;
    Engine::UI::Element* selectionRing = nullptr;
    std::string avatarName;

    void SetAvatar(const std::string& avatar, Action action);
    void OnItemClick();
    void SetSelected(bool selected);

private:
    Engine::UI::Sprite _avatarSprite;
    Action _action;
    Engine::Core::Subscription click;
};

class ChangeAvatarPanel final : public Engine::Core::Component, public IChangeAvatarDialog {
public:
    // The cell's elements, made under the grid.
    struct ItemElements {
        Engine::UI::Element* root = nullptr;
        Engine::UI::Image* avatarImage = nullptr;
        Engine::UI::Element* selectionRing = nullptr;
    };

    // Set with the scene.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* loading = nullptr;
    Engine::UI::Image* selectedAvatarImage = nullptr;
    std::function<ItemElements(Engine::UI::Element& parent)> avatarItemPrefab;
    Engine::UI::Element* avatarsParent = nullptr;
    Engine::UI::Button* submitButton = nullptr;
    Engine::UI::Button* closeButton = nullptr;

    void ShowPanel() override;
    void HidePanel() override;
    [[nodiscard]] bool IsShown() const override;
    void SetAvatars(const std::vector<std::string>& avatars, const std::string& currentAvatar) override;
    void SelectAvatar(const std::string& avatarName, const Engine::UI::Sprite& sprite);
    void Submit();

    [[nodiscard]] const std::optional<std::string>& SelectedAvatar() const { return _selectedAvatar; }
    [[nodiscard]] const std::vector<std::unique_ptr<ChangeAvatarItem>>& Items() const { return _items; }

protected:
    void Awake() override;

private:
    std::vector<std::unique_ptr<ChangeAvatarItem>> _items;
    std::optional<std::string> _selectedAvatar;
    bool _updatedAvatarsFromServer = false;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace Menu
