/*
 * Lets the user pick an avatar from a list and sends the choice. ShowPanel asks for the list until
 * SetAvatars has delivered one, and SetAvatars rebuilds the cells with a callback into
 * SelectAvatar. A click and the preselection of the current avatar take the same path, through
 * OnItemClick, so the preview, the rings and the stored choice change together. Submit closes the
 * panel and compares that choice with the client's own data.
 */
#include "Menu/ChangeAvatarPanel.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"

namespace Menu {

namespace {

using Engine::UI::Display;
using Keys = GameCore::Shared::ListenerKeys;

} // namespace

void ChangeAvatarItem::SetAvatar(const std::string& avatar, Action action)
{
    avatarName = avatar;
    _avatarSprite = ResourceManager::GetAvatar(avatar);
    if (avatarImage != nullptr)
        avatarImage->sprite = _avatarSprite;
    _action = std::move(action);
    // The handler captures this, so an item must not move once set up; the panel holds its items
    // by unique_ptr, which keeps their addresses when the vector grows.
    if (root != nullptr)
        click = root->Clicked.Subscribe([this] { OnItemClick(); });
}

void ChangeAvatarItem::OnItemClick()
{
    if (_action)
        _action(avatarName, _avatarSprite);
}

void ChangeAvatarItem::SetSelected(bool selected) { Show(selectionRing, selected); }

void ChangeAvatarPanel::Awake()
{
    if (submitButton != nullptr)
        buttons += submitButton->Clicked.Subscribe([this] { Submit(); });
    if (closeButton != nullptr)
        buttons += closeButton->Clicked.Subscribe([this] { HidePanel(); });
}

void ChangeAvatarPanel::ShowPanel()
{
    Show(root, true);
    // The flag is set by SetAvatars alone, so a request left unanswered is repeated at the next
    // showing.
    if (!_updatedAvatarsFromServer) {
        Show(loading, true);
        SendRequest(Keys::GetAvailableAvatars, std::string());
    }
}

void ChangeAvatarPanel::HidePanel() { Show(root, false); }

bool ChangeAvatarPanel::IsShown() const { return root != nullptr && root->style.display != Display::None; }

void ChangeAvatarPanel::SetAvatars(const std::vector<std::string>& avatars, const std::string& currentAvatar)
{
    // The items hold raw pointers into the grid, so they go before its elements are cleared.
    _items.clear();
    if (avatarsParent != nullptr)
        avatarsParent->Clear();
    for (const auto& name : avatars) {
        if (avatarsParent == nullptr || !avatarItemPrefab)
            break;
        const ItemElements elements = avatarItemPrefab(*avatarsParent);
        auto item = std::make_unique<ChangeAvatarItem>();
        item->root = elements.root;
        item->avatarImage = elements.avatarImage;
        item->selectionRing = elements.selectionRing;
        item->SetAvatar(name, [this](const std::string& avatar, const Engine::UI::Sprite& sprite) { SelectAvatar(avatar, sprite); });
        _items.push_back(std::move(item));
    }
    // Waits until every item is in the list, because SelectAvatar walks it to set the rings. If
    // the current avatar is not offered, nothing is clicked and an earlier choice stays stored.
    for (const auto& item : _items)
        if (item->avatarName == currentAvatar)
            item->OnItemClick();
    Show(loading, false);
    _updatedAvatarsFromServer = true;
}

void ChangeAvatarPanel::SelectAvatar(const std::string& avatarName, const Engine::UI::Sprite& sprite)
{
    if (selectedAvatarImage != nullptr)
        selectedAvatarImage->sprite = sprite;
    _selectedAvatar = avatarName;
    // Visiting every item also takes the ring off the one selected before.
    for (const auto& item : _items)
        item->SetSelected(item->avatarName == avatarName);
}

void ChangeAvatarPanel::Submit()
{
    HidePanel();
    // Nothing chosen yet (the list never came): there is nothing to send.
    if (_selectedAvatar && *_selectedAvatar != ClientData::Avatar)
        SendRequest(Keys::UpdateAvatar, *_selectedAvatar);
}

} // namespace Menu
