#pragma once
// The menu controller's view of the dialogs and widgets that sit in the menu scene beside it.
//
// Each dialog is the server handlers' interface of the same panel (Link/Listeners/Targets) plus
// what the controller itself asks of it: whether it is shown and how to hide it (the back key and
// the tutorial road), opening it from a menu button. The panels are components of the menu scene;
// MenuScene's panel builders create them and put them into MenuManager's slots, which hold them
// without owning them (the scene owns its objects).

#include "Engine/Core/Math.h"
#include "Link/Listeners/Targets/MenuPanels.h"

#include <cstdint>
#include <string>

namespace Menu {

// A dialog the back key closes.
class IDialog {
public:
    virtual ~IDialog() = default;
    [[nodiscard]] virtual bool IsShown() const = 0;
    virtual void HidePanel() = 0;
};

// Menu.ChangeNamePanel: the tutorial road waits for it to close.
class IChangeNameDialog : public Listeners::Targets::IChangeNamePanel, public IDialog {};

// Menu.ChangeAvatarPanel: showing it asks for the avatar list until one has arrived.
class IChangeAvatarDialog : public Listeners::Targets::IChangeAvatarPanel, public IDialog {
public:
    virtual void ShowPanel() = 0;
};

// Menu.ProfileView: open while shown; the back key closes it with OnButtonClose.
class IProfileDialog : public Listeners::Targets::IProfileView {
public:
    virtual void LoadProfile(std::int64_t userId) = 0;
};

// UI.MatchmakingPanel: the wait between the play button and the match start.
class IMatchmakingPanel {
public:
    virtual ~IMatchmakingPanel() = default;
    virtual void SetTip(const std::string& tip) = 0;
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
};

// UI.CoinsEffect: kept across scene loads, so the menu reaches it through its registration
// (Listeners::Targets::Target<ICoinsEffect>) rather than a slot. Screen positions are panel units
// of the menu canvas.
class ICoinsEffect {
public:
    virtual ~ICoinsEffect() = default;
    virtual void ShowEffect(Engine::Core::Vector2 screenPosition, int amount) = 0;
};

} // namespace Menu
