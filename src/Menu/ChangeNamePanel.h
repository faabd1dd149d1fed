#pragma once
// The rename dialog: a text field whose every edit is filtered to the characters a display name
// may hold, a change button that asks the server ("e4") and a mark for a name the server finds
// taken.
//
// The filter keeps, in order, the Latin letters, the digits 1 to 9 (Persian digits count as their
// ASCII values; zero is dropped in both scripts), the underscore, the blank and the 32 letters of
// the Persian alphabet it names; every other character goes (ژ, the Arabic forms of yeh and kaf,
// hamza forms, the zero-width non-joiner, punctuation).
//
// Points of attention:
// - A name that is blank once trimmed is never sent: the server would only refuse it.
// - While a request is out the field and the button are locked for 3 s, or until the reply.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Menu/MenuPanelSlots.h"

#include <string>
#include <string_view>

namespace Engine::UI {
class Button;
class Element;
class TextField;
} // namespace Engine::UI

namespace Menu {

class ChangeNamePanel final : public Engine::Core::Component, public IChangeNameDialog {
public:
    static constexpr float RequestLockSeconds = 3;

    // Set with the scene.
    Engine::UI::Element* root = nullptr;
    Engine::UI::TextField* field = nullptr;
    Engine::UI::Element* alreadyTakenError = nullptr;
    Engine::UI::Button* changeButton = nullptr;
    Engine::UI::Button* backButton = nullptr;

    // The name filter, on UTF-8 text.
    [[nodiscard]] static std::string FilterName(std::string_view text);

    void ShowPanel(const std::string& defaultNameValue, bool canCancel) override;
    void OnChange(const std::string& newValue);
    void ButtonChange();
    void ButtonBack();
    void OnChangeNameResponse(const std::string& newName, bool isTaken) override;

    [[nodiscard]] bool IsShown() const override;
    void HidePanel() override { ButtonBack(); }

protected:
    void Awake() override;

private:
    void SetLocked(bool locked);

    std::string _defaultName;
    Engine::Core::Subscription edits;
    Engine::Core::SubscriptionSet buttons;
    Engine::Core::RoutineHandle unlock;
};

} // namespace Menu
